#pragma once

#include "objects/page.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <QTimer>

class QWidget;

namespace carvelle::ui {

// The smallest size of a page window.
inline constexpr int kMinimumPageSize = 80;

// The Qt window flags of a page's border style and border icons.
Qt::WindowFlags PageWindowFlags(std::uint8_t borderStyle, std::uint8_t borderIcons);
// Whether the person can resize a window of this border style.
bool PageResizable(std::uint8_t borderStyle);
// The inner border kept inside a window of the page's stored size.
int PageBorderWidth(const TPage& page);

// Applies a page's frame to a fresh window: caption, border, inner border, size and place,
// icon, and, when the page is played, its window state and colour key.
void ApplyPageFrame(QWidget& window, const TPage& page, bool played);
// The frame of a background page: no border, and a size it may be maximized to.
void ApplyBackgroundFrame(QWidget& window);

// The pixels of a rendered page that are not the key colour.
QRegion OpaqueRegion(const QImage& rendered, QColor key);

// Keeps a window shaped to the pixels of its rendered contents that are not the key colour,
// so that the key colour is see-through and click-through. Refreshed after every repaint and
// resize of the window.
class ColourKeyShape final : public QObject {
    Q_OBJECT
public:
    ColourKeyShape(QWidget& window, QColor key);
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QColor key_;
    QTimer pending_;
};

} // namespace carvelle::ui
