/*
 * Decides what the design surface draws over an object: a bracketed placeholder caption, a dotted
 * frame, and the blended colour of the page shadow. Both object checks visit the Properties
 * variant and branch on the block's type at compile time. Any kind not named gets the default
 * answer, which is no placeholder and no frame.
 */
#include "surface_marks.h"

#include <algorithm>
#include <type_traits>

namespace carvelle {

std::optional<Placeholder> PlaceholderOf(const TAutoObject& object) {
    return std::visit(
        [](const auto& block) -> std::optional<Placeholder> {
            using B = std::decay_t<decltype(block)>;
            if constexpr (std::is_same_v<B, kinds::Image>) {
                // Image and TextBox fall through to nullopt once filled. The kinds below always
                // get a placeholder, with Missing true only while their source field is empty.
                if (block.NormalImage.IsEmpty()) {
                    return Placeholder{"[Image]", true};
                }
            } else if constexpr (std::is_same_v<B, kinds::TextBox>) {
                if (block.Text.empty()) {
                    return Placeholder{"[TextBox]", true};
                }
            } else if constexpr (std::is_same_v<B, kinds::RichText>) {
                return Placeholder{"[RichText]", block.Rtf.empty()};
            } else if constexpr (std::is_same_v<B, kinds::Avi>) {
                return Placeholder{"[AVI]", block.FileName.empty()};
            } else if constexpr (std::is_same_v<B, kinds::Explorer>) {
                return Placeholder{"[Explorer]", block.Target.empty()};
            } else if constexpr (std::is_same_v<B, kinds::MediaPlayer>) {
                return Placeholder{"[MediaPlayer]", block.FileName.empty()};
            } else if constexpr (std::is_same_v<B, kinds::SlideShow>) {
                return Placeholder{"[SlideShow]", block.WorkFolder.empty()};
            } else if constexpr (std::is_same_v<B, kinds::Flash>) {
                return Placeholder{"[Flash]", block.MovieFile.empty()};
            } else if constexpr (std::is_same_v<B, kinds::ShellComboBox>) {
                // ShellComboBox always carries its caption and is never marked missing.
                return Placeholder{"[ShellComboBox]", false};
            }
            return std::nullopt;
        },
        object.Properties);
}

bool FramedOnSurface(const TAutoObject& object) {
    return std::visit(
        [](const auto& block) {
            using B = std::decay_t<decltype(block)>;
            if constexpr (std::is_same_v<B, kinds::ImageButton>) {
                // ImageButton is framed for every ButtonStyle other than 0.
                return block.ButtonStyle != 0; // anything but "Normal"
            } else if constexpr (std::is_same_v<B, kinds::TextBox> ||
                                 std::is_same_v<B, kinds::RichText> ||
                                 std::is_same_v<B, kinds::Edit>) {
                // These kinds are framed only while Border is 0; any other value counts as drawing
                // their own border.
                return block.Border == 0;
            } else {
                return std::is_same_v<B, kinds::Image> || std::is_same_v<B, kinds::Label> ||
                       std::is_same_v<B, kinds::Link> || std::is_same_v<B, kinds::Text> ||
                       std::is_same_v<B, kinds::ScrollText> || std::is_same_v<B, kinds::Avi> ||
                       std::is_same_v<B, kinds::RadioButton> ||
                       std::is_same_v<B, kinds::CheckBox> || std::is_same_v<B, kinds::SimpleText> ||
                       std::is_same_v<B, kinds::Flash> || std::is_same_v<B, kinds::Shape> ||
                       std::is_same_v<B, kinds::ShellComboBox>;
            }
        },
        object.Properties);
}

std::int32_t BlendChannel(std::int32_t back, std::int32_t shadow, std::int32_t alpha) {
    // This is a linear mix: alpha 0 gives `back` and 255 gives `shadow`. Example: back 200, shadow
    // 0, alpha 64 gives 191 × 200 / 255 ≈ 149.8.
    const double value = (255.0 - alpha) * back / 255.0 + alpha * shadow / 255.0;
    // The cast truncates, so 149.8 becomes 149. The clamp holds the result in 0-255 when inputs
    // are out of range.
    return std::clamp(static_cast<std::int32_t>(value), 0, 255);
}

} // namespace carvelle
