/*
 * Builds one tab-separated record for a shell request: verb, file, parameters, folder, the show
 * command as a decimal number, and wait as 1 or 0, ended by a line feed. Tabs and line breaks
 * inside the text fields become blanks, so each request stays exactly one line with six fields.
 */
#include "platform/dry_run_line.h"

namespace carvelle {

namespace {

// Separators inside a field would split the record.
void AppendField(std::string& line, const std::string& field) {
    for (const char c : field) {
        line += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
}

} // namespace

std::string DryRunLine(const ShellRequest& request) {
    std::string line;
    AppendField(line, request.Verb);
    line += '\t';
    AppendField(line, request.File);
    line += '\t';
    AppendField(line, request.Parameters);
    line += '\t';
    AppendField(line, request.Folder);
    line += '\t';
    line += std::to_string(request.ShowCommand);
    line += '\t';
    line += request.Wait ? '1' : '0';
    line += '\n';
    return line;
}

} // namespace carvelle
