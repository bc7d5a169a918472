/*
 * Turns stored lines with font-label tags into measured, wrapped lines of segments. Each stored
 * line is split into runs by label, each run into pieces with one WrapAtom per piece, pushed in
 * pairs so the ranges WrapAtoms returns index the pieces too. BuildLine then merges neighbouring
 * pieces of one look into segments and sizes the line from the looks it uses.
 */
#include "effect_text_layout.h"

#include "model_conversion.h"
#include "text/label_markup.h"
#include "text/text_wrap.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace carvelle::ui {

namespace {

// Widths stay unrounded here so segment lefts add up without drift; only the atoms get rounded
// widths.
struct Piece {
    QString Text;
    int Look = 0;
    double Width = 0;
};

bool IsBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Splits a run into words and blanks; words too wide for a line become characters a line may
// break between.
void AddRun(const QString& text, int look, const QFontMetricsF& metrics,
            std::optional<int> wrapWidth, std::vector<Piece>& pieces,
            std::vector<WrapAtom>& atoms) {
    qsizetype start = 0;
    while (start < text.size()) {
        // Each pass takes the longest stretch that is all blank or all non-blank: "ab  c" gives
        // "ab", "  " and "c".
        const bool blank = IsBlank(text[start]);
        qsizetype end = start + 1;
        while (end < text.size() && IsBlank(text[end]) == blank) {
            ++end;
        }
        const QString word = text.mid(start, end - start);
        const double width = metrics.horizontalAdvance(word);
        if (!blank && wrapWidth && width > *wrapWidth) {
            for (qsizetype i = 0; i < word.size();) {
                // A surrogate pair stays together, so one character is never split across lines.
                const qsizetype length = word[i].isHighSurrogate() && i + 1 < word.size() ? 2 : 1;
                const QString character = word.mid(i, length);
                const double w = metrics.horizontalAdvance(character);
                pieces.push_back({character, look, w});
                // The first character of a split word gets false in the last field and every later
                // one gets true.
                atoms.push_back({static_cast<int>(std::lround(w)), false, i > 0});
                i += length;
            }
        } else {
            pieces.push_back({word, look, width});
            atoms.push_back({static_cast<int>(std::lround(width)), blank, false});
        }
        start = end;
    }
}

EffectLine BuildLine(const std::vector<Piece>& pieces, const WrappedLine& wrapped,
                     std::span<const EffectLook> looks, int storedLine) {
    EffectLine line;
    line.StoredLine = storedLine;
    line.Width = wrapped.Width;
    double x = 0;
    std::vector<int> used;
    for (std::size_t i = wrapped.First; i < wrapped.End; ++i) {
        const Piece& piece = pieces[i];
        // Neighbouring pieces of one look, blanks included, join into one segment that keeps its
        // first piece's left.
        if (!line.Segments.empty() && line.Segments.back().Look == piece.Look) {
            line.Segments.back().Text += piece.Text;
        } else {
            line.Segments.push_back({piece.Text, piece.Look, static_cast<int>(std::lround(x))});
            used.push_back(piece.Look);
        }
        x += piece.Width;
    }
    // A line with no pieces is measured with the base look, so it still has height.
    if (used.empty()) {
        used.push_back(0);
    }
    double ascent = 0;
    double descent = 0;
    // The tallest ascent and the deepest descent may come from different looks.
    for (int look : used) {
        const QFontMetricsF metrics(looks[static_cast<std::size_t>(look)].Font);
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.height() - metrics.ascent());
    }
    line.Ascent = static_cast<int>(std::ceil(ascent));
    line.Height = static_cast<int>(std::ceil(ascent + descent));
    return line;
}

} // namespace

std::vector<EffectLine> LayOutEffectLines(const std::vector<std::string>& lines,
                                          std::span<const FontLabel> labels,
                                          std::span<const EffectLook> looks,
                                          std::uint8_t labelEffect, std::optional<int> wrapWidth) {
    std::vector<EffectLine> result;
    std::vector<QFontMetricsF> metrics;
    for (const EffectLook& look : looks) {
        metrics.emplace_back(look.Font);
    }
    int current = -1;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (!LabelCarriesOver(labelEffect)) {
            current = -1;
        }
        std::vector<Piece> pieces;
        std::vector<WrapAtom> atoms;
        for (const MarkupRun& run : SplitLabelMarkup(lines[index], labels, current)) {
            // A run with label -1 takes look 0, the base look.
            const int look = run.Label + 1;
            AddRun(ToQString(run.Text), look, metrics[static_cast<std::size_t>(look)], wrapWidth,
                   pieces, atoms);
        }
        // Without a wrap width, the largest int stands for a width that no line exceeds.
        const auto wrapped = WrapAtoms(atoms, wrapWidth.value_or(INT32_MAX));
        for (const WrappedLine& part : wrapped) {
            result.push_back(BuildLine(pieces, part, looks, static_cast<int>(index)));
        }
    }
    return result;
}

} // namespace carvelle::ui
