#include "shell/stack_trace.h"

// Reading symbol names needs the debug-help library and the program's symbol files, which the
// shipped program does not carry; the crash report then says it has no stack trace.
QString currentStackTrace() {
    return {};
}
