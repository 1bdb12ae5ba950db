#pragma once

// Ending a run from outside the dialogs: SIGTERM, SIGHUP and SIGINT, and the session manager's
// request to save, end every open dialog as Esc would, innermost first, so that the program
// goes on to store its settings. Call once the application exists.
void InstallEndOfRunRequests();
