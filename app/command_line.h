#pragma once
// The program's few command-line switches. Unknown arguments are ignored, so a
// stray or mistyped one never stops the program from starting.
#include <string>
#include <vector>

namespace corvelle {

// Splits a command line (without the program name, as WinMain receives it) into
// arguments: blanks and tabs separate, double quotes group and are dropped.
std::vector<std::string> SplitCommandLine(const char* commandLine);

// Which window the program opens.
enum class StartWindow { Main, Gallery };

// "--gallery" opens the control gallery; everything else the main window.
StartWindow StartWindowFor(const char* commandLine);

}  // namespace corvelle
