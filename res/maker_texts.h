#pragma once

// The maker's lines of the about box. Whoever ships Vorl puts their own here.
#define VORL_MAKER_COPYRIGHT "© 2026 autoři programu Vorl"
#define VORL_MAKER_AUTHOR "Napsali autoři programu Vorl."
#define VORL_MAKER_CONTACT_CAPTION "Kontakt"
#define VORL_MAKER_CONTACT "vorl@vorl.cz"

// The maker's entries of the Windows program file's version record.
#define VORL_MAKER_COMPANY "Autoři programu Vorl"
#define VORL_MAKER_COMMENT "Hází kostkami pro stolní hry."
