/*
 * Breaks a command line into arguments in one pass and compares each of them exactly, case
 * included, with the one known switch.
 */
#include "app/command_line.h"

namespace corvelle {

std::vector<std::string> SplitCommandLine(const char* commandLine) {
  std::vector<std::string> arguments;
  if (commandLine == nullptr) return arguments;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  for (const char* c = commandLine; *c != '\0'; ++c) {
    if (*c == '"') {
      quoted = !quoted;
      // A quote alone starts an argument, so an empty pair of quotes gives an empty string.
      inArgument = true;
    } else if ((*c == ' ' || *c == '\t') && !quoted) {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += *c;
      inArgument = true;
    }
  }
  // The last argument may have no blank after it.
  if (inArgument) arguments.push_back(current);
  return arguments;
}

StartWindow StartWindowFor(const char* commandLine) {
  for (const std::string& argument : SplitCommandLine(commandLine))
    if (argument == "--gallery") return StartWindow::Gallery;
  return StartWindow::Main;
}

}  // namespace corvelle
