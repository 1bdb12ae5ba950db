#pragma once

// Ending a run from outside the dialogs: SIGTERM, SIGHUP and SIGINT, and the session manager's
// request to save, end every open dialog as Esc would, innermost first, so that the program
// goes on to store its settings. The signals are unblocked, whatever mask the program inherited;
// a SIGHUP that the parent ignores (nohup) stays ignored. Call once the application exists.
void InstallEndOfRunRequests();
