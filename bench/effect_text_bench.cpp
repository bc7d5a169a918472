// Paints a 1920 × 1080 page of 50 effect-text objects (labels, texts, links, fading and
// scrolling texts with shadows, gradients, outlines, blur and font labels) from their stored
// fields, timed against drawing the same captions with plain QPainter text in the same run,
// and prints the ratio. A second figure repaints the same objects from their kept pieces, as
// a shown page does on every frame.
//
//   effect_text_bench [PNG]   also saves the painted page to PNG, to look at
//
// Windows are not needed; fonts come from the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.
#include "render_pages.h"
#include "ui/common/effect_sprite_cache.h"
#include "ui/common/model_conversion.h"
#include "ui/objects/effect_text_painters.h"

#include "objects/object_bounds.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace carvelle;
using Clock = std::chrono::steady_clock;

// Median of `rounds` timed calls after one untimed call that loads fonts and glyph caches;
// `before` runs untimed ahead of each call.
double MedianSeconds(
    int rounds, const std::function<void()>& body, const std::function<void()>& before = [] {}) {
    before();
    body();
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        before();
        const auto start = Clock::now();
        body();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const std::vector<KindProperties> objects = bench::EffectTextPageObjects();
    QImage page(1920, 1080, QImage::Format_ARGB32_Premultiplied);

    const double plain = MedianSeconds(9, [&] {
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (const KindProperties& object : objects) {
            const Bounds b = ObjectBounds(object);
            std::visit(
                [&](const auto& block) {
                    if constexpr (requires { block.Font; }) {
                        painter.setFont(ui::ToQFont(block.Font));
                    }
                },
                object);
            painter.drawText(QRect(b.Left, b.Top, b.Width, b.Height), Qt::TextWordWrap,
                             QStringLiteral("Effect text object"));
        }
    });
    const auto paintObjects = [&] {
        page.fill(Qt::white);
        QPainter painter(&page);
        for (const KindProperties& object : objects) {
            if (!ui::PaintEffectTextObject(painter, object)) {
                std::fprintf(stderr, "effect_text_bench: an object did not paint\n");
                std::exit(1);
            }
        }
    };
    // A page opened for the first time renders every piece: nothing is shared yet.
    const double effects = MedianSeconds(9, paintObjects, [] { ui::ClearSharedEffectSprites(); });
    // The same page opened again (or its controls built again after an edit) finds its
    // pieces among the shared ones.
    const double reopened = MedianSeconds(9, paintObjects);
    if (argc > 1 && !page.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "effect_text_bench: cannot save %s\n", argv[1]);
        return 1;
    }
    // A shown control keeps its painter and rendered pieces: repainting copies pixels only.
    std::vector<std::unique_ptr<ui::EffectBlockPainter>> kept;
    std::vector<QRect> places;
    for (const KindProperties& object : objects) {
        const Bounds b = ObjectBounds(object);
        if (const auto* label = std::get_if<kinds::Label>(&object)) {
            kept.push_back(std::make_unique<ui::EffectBlockPainter>(*label));
            places.emplace_back(b.Left, b.Top, b.Width, b.Height);
        } else if (const auto* text = std::get_if<kinds::Text>(&object)) {
            kept.push_back(std::make_unique<ui::EffectBlockPainter>(*text));
            places.emplace_back(b.Left, b.Top, b.Width, b.Height);
        }
    }
    const double repaint = MedianSeconds(9, [&] {
        page.fill(Qt::white);
        QPainter painter(&page);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            kept[i]->Paint(painter, places[i]);
        }
    });
    std::printf("50 effect-text objects on 1920x1080\n");
    std::printf("first paint ratio: %.1f (effects %.2f ms, plain text %.2f ms)\n", effects / plain,
                effects * 1e3, plain * 1e3);
    std::printf("page opened again, shared pieces: %.2f ms (%.1f x plain text)\n", reopened * 1e3,
                reopened / plain);
    std::printf("repaint of %zu kept labels and texts: %.2f ms\n", kept.size(), repaint * 1e3);
    return 0;
}
