/*
 * Splits a line into runs at tags that name font labels. It scans left to right for "<...>" pairs
 * and flushes the text before each recognised tag under the label then in force. Append joins
 * consecutive text of one label, so neighbouring runs always differ in label.
 */
#include "label_markup.h"

namespace carvelle {

namespace {

// Linear search where the first match wins, so a duplicated name resolves to the lowest index.
int FindLabel(std::string_view name, std::span<const FontLabel> labels) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Append(std::vector<MarkupRun>& runs, std::string_view text, int label) {
    if (text.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().Label == label) {
        runs.back().Text.append(text);
        return;
    }
    runs.push_back({std::string(text), label});
}

} // namespace

bool LabelCarriesOver(std::uint8_t labelEffect) {
    return labelEffect != 0;
}

std::vector<MarkupRun> SplitLabelMarkup(std::string_view line, std::span<const FontLabel> labels,
                                        int& current) {
    std::vector<MarkupRun> runs;
    std::size_t plainStart = 0;
    std::size_t pos = 0;
    while ((pos = line.find('<', pos)) != std::string_view::npos) {
        const std::size_t close = line.find('>', pos + 1);
        // A "<" with no ">" after it ends the scan, and the rest of the line is plain text.
        if (close == std::string_view::npos) {
            break;
        }
        std::string_view name = line.substr(pos + 1, close - pos - 1);
        const bool ending = !name.empty() && name.front() == '/';
        if (ending) {
            name.remove_prefix(1);
        }
        const int found = FindLabel(name, labels);
        // Only this "<" is skipped, so a later "<" inside the same brackets can still open a tag:
        // with a label "b", "<<b>" gives "<" as text and then switches to b.
        if (found < 0 && !(ending && name.empty())) {
            ++pos; // not a tag: the "<" is text
            continue;
        }
        Append(runs, line.substr(plainStart, pos - plainStart), current);
        // Any ending tag returns to -1 whatever name it carries, so "</b>" also ends label a.
        current = ending ? -1 : found;
        pos = plainStart = close + 1;
    }
    Append(runs, line.substr(plainStart), current);
    return runs;
}

} // namespace carvelle
