#pragma once

// What a run needs of its process before anything opens a file: the three standard streams open,
// on /dev/null where they came closed, and the writes that meet a reader gone or a file size
// limit failing with an error instead of killing the run.
void PrepareProcess();
