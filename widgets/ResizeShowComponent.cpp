/*
 * Shows a rectangle, a child QFrame, on a dark widget that stands for a larger real canvas, and
 * lets the mouse move the rectangle or resize it by its corners and edges. setRealCanvas fixes the
 * real-to-widget scale sx_/sy_. setRealRect and setMinimumRealSize divide real coordinates by that
 * scale, and reportFrame multiplies widget pixels back. A press picks a grab region (hitRegion).
 * Each move event shifts the chosen edges by the pointer's delta, within the widget and the
 * minimum size (dragTo). Release clears the region. Moves and release all emit SigRealSize; only
 * the release sets sendCommand.
 */
#include "ResizeShowComponent.h"

#include "Look.h"

#include <QFrame>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Off unless asked for, like all of the program's diagnostics (README).
Q_LOGGING_CATEGORY(lcWidgets, "ledz.widgets", QtInfoMsg)
QRect inclusive(int x1, int x2, int y1, int y2)
{
    // Both corners lie inside the rectangle, so inclusive(10, 14, 20, 24) is 5 by 5 pixels.
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

// Indexed by region number: corners 0 to 3 (top-left, bottom-left, top-right, bottom-right), edges
// 4 to 7 (left, top, right, bottom) and the inside 8.
const Qt::CursorShape kRegionCursors[ResizeShowComponent::kNoRegion] = {
    Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor,
    Qt::SizeFDiagCursor, Qt::SizeHorCursor,   Qt::SizeVerCursor,
    Qt::SizeHorCursor,   Qt::SizeVerCursor,   Qt::DragMoveCursor};
}  // namespace

ResizeShowComponent::ResizeShowComponent(QWidget* parent) : QWidget(parent)
{
    // resizeEvent makes the frame fill the widget on every size change.
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("rectangle"));
}

void ResizeShowComponent::setRealCanvas(int x1, int y1, int x2, int y2)
{
    realCanvas_ = QRect(QPoint(x1, y1), QPoint(x2, y2));
    // Bounds are inclusive: a canvas from 0 to 1919 is 1920 wide, so on a 480-pixel-wide widget
    // sx_ becomes 4.0.
    const int canvasW = x2 - x1 + 1;
    const int canvasH = y2 - y1 + 1;
    // An empty canvas or widget has no finite scale: the previous one stays.
    if (canvasW <= 0 || canvasH <= 0 || width() <= 0 || height() <= 0)
        return;
    sx_ = static_cast<float>(canvasW) / static_cast<float>(width());
    sy_ = static_cast<float>(canvasH) / static_cast<float>(height());
}

void ResizeShowComponent::setRealRect(int x1, int y1, int x2, int y2)
{
    realRect_ = QRect(QPoint(x1, y1), QPoint(x2, y2));
    // Real coordinates divided by the scale. With sx_ = sy_ = 4, the real rect from 100,200 to
    // 499,599 gives a frame at 25,50 that is 100 by 100. Truncation can leave it one pixel short.
    frame_->setGeometry(static_cast<int>(x1 / sx_), static_cast<int>(y1 / sy_),
                        static_cast<int>((x2 - x1 + 1) / sx_),
                        static_cast<int>((y2 - y1 + 1) / sy_));
}

void ResizeShowComponent::setMinimumRealSize(float width, float height)
{
    // Kept in real units as the floor for reportFrame, and converted with the scale in force now.
    // A later setRealCanvas does not convert them again.
    minRealWidth_ = static_cast<int>(width);
    minRealHeight_ = static_cast<int>(height);
    minWidth_ = width / sx_;
    minHeight_ = height / sy_;
}

// Grab regions of the frame. The far ends of the edge and inside regions are
// the sums L + R - 1 and T + B - 1, so that away from the widget's top-left
// corner they reach past the rectangle.
QRect ResizeShowComponent::regionRect(int region) const
{
    // For a frame from 10,20 to 109,69, the top-left region is 10..14 by 20..24 and the
    // bottom-right one is 104..108 by 64..68, one pixel inside the right and bottom edges.
    const QRect f = frame_->geometry();
    const int L = f.left(), T = f.top(), R = f.right(), B = f.bottom();
    switch (region) {
    case 0: return inclusive(L, L + 4, T, T + 4);
    case 1: return inclusive(L, L + 4, B - 5, B - 1);
    case 2: return inclusive(R - 5, R - 1, T, T + 4);
    case 3: return inclusive(R - 5, R - 1, B - 5, B - 1);
    case 4: return inclusive(L, L + 4, T + 5, T + B - 1);
    case 5: return inclusive(L + 5, L + R - 1, T, T + 4);
    case 6: return inclusive(R - 5, R - 1, T + 5, T + B - 1);
    case 7: return inclusive(L + 5, L + R - 1, B - 5, B - 1);
    case 8: return inclusive(L + 5, L + R - 1, T + 5, T + B - 1);
    default: return QRect();
    }
}

void ResizeShowComponent::hitRegion(const QPoint& pos)
{
    lastX_ = pos.x();
    lastY_ = pos.y();
    // The first region containing the point wins, so the corners, tested first, take over where
    // the long edge regions overlap them. A press in no region leaves region_ unchanged but still
    // records the point.
    for (int r = 0; r < kNoRegion; ++r) {
        const QRect rc = regionRect(r);
        if (!rc.isEmpty() && rc.contains(pos)) {
            region_ = r;
            setCursor(kRegionCursors[r]);
            return;
        }
    }
}

void ResizeShowComponent::dragTo(const QPoint& pos)
{
    // The delta is measured from the last event, not from the press, so each move adds to the
    // frame as it stands.
    const int dx = pos.x() - lastX_;
    const int dy = pos.y() - lastY_;
    lastX_ = pos.x();
    lastY_ = pos.y();

    const QRect f = frame_->geometry();
    const int L = f.left(), T = f.top(), R = f.right(), B = f.bottom();
    const int wMax = width() - 1, hMax = height() - 1;
    // Edges that are not dragged keep their place, clamped into the widget.
    int nl = std::max(L, 0), nt = std::max(T, 0), nr = std::min(R, wMax), nb = std::min(B, hMax);

    const bool left = region_ == 0 || region_ == 1 || region_ == 4;
    const bool top = region_ == 0 || region_ == 2 || region_ == 5;
    const bool right = region_ == 2 || region_ == 3 || region_ == 6;
    const bool bottom = region_ == 1 || region_ == 3 || region_ == 7;
    if (left) {
        int n = L + dx;
        // The minimum width is in widget pixels. With R = 109 and minWidth_ = 20, a left edge
        // dragged to 100 stops at 90; it is then kept at or right of 0.
        if (R - n + 1 < minWidth_)
            n = R - static_cast<int>(minWidth_) + 1;
        nl = std::max(n, 0);
    }
    if (top) {
        int n = T + dy;
        if (B - n + 1 < minHeight_)
            n = B - static_cast<int>(minHeight_) + 1;
        nt = std::max(n, 0);
    }
    if (right) {
        const int n = R + dx;
        // The right edge keeps at least the minimum width from the current left edge and never
        // passes the widget's last column.
        nr = (n - L + 1 < minWidth_) ? std::min(L + static_cast<int>(minWidth_) - 1, wMax)
                                     : std::min(n, wMax);
    }
    if (bottom) {
        const int n = B + dy;
        nb = (n - T + 1 < minHeight_) ? std::min(T + static_cast<int>(minHeight_) - 1, hMax)
                                      : std::min(n, hMax);
    }
    if (region_ == 8) {
        // A move across a border puts the crossing edge on the border and
        // leaves the opposite one: the rectangle grows instead of stopping.
        if (L + dx < 0) {
            nl = 0;
            nr = std::min(R, wMax);
        } else if (R + dx > wMax) {
            nl = std::max(L, 0);
            nr = wMax;
        } else {
            // Inside the widget, a move keeps the size: both edges shift by dx.
            nl = L + dx;
            nr = R + dx;
        }
        if (T + dy < 0) {
            nt = 0;
            nb = std::min(B, hMax);
        } else if (B + dy > hMax) {
            nt = std::max(T, 0);
            nb = hMax;
        } else {
            nt = T + dy;
            nb = B + dy;
        }
    }
    frame_->setGeometry(QRect(QPoint(nl, nt), QPoint(nr, nb)));
    // Every move reports with sendCommand false; finishDrag reports once more with true.
    reportFrame(false);
}

void ResizeShowComponent::finishDrag()
{
    // kNoRegion sets none of the edge flags, so a move before the next press only clamps the frame
    // into the widget.
    region_ = kNoRegion;
    setCursor(Qt::ArrowCursor);
    reportFrame(true);
}

void ResizeShowComponent::reportFrame(bool sendCommand)
{
    const QRect f = frame_->geometry();
    // Widget pixels times the scale, rounded to the nearest: a left of 25 at sx_ = 4 gives 100.
    // Width and height never fall below the real minimum, even when rounding would put them under
    // it.
    const int left = static_cast<int>(f.left() * sx_ + 0.5f);
    const int top = static_cast<int>(f.top() * sy_ + 0.5f);
    const int w = std::max(static_cast<int>(f.width() * sx_ + 0.5f), minRealWidth_);
    const int h = std::max(static_cast<int>(f.height() * sy_ + 0.5f), minRealHeight_);
    realRect_ = QRect(left, top, w, h);
    qCDebug(lcWidgets, "mRealRc-SRC:  pleft:%d,ptop:%d,width:%d,height:%d", left, top, w, h);
    emit SigRealSize(realRect_, sendCommand);
}

void ResizeShowComponent::mousePressEvent(QMouseEvent* event)
{
    qCDebug(lcWidgets, "MouseButtonPress");
    // localPos is relative to this widget, the same coordinates as the frame's geometry.
    hitRegion(event->localPos().toPoint());
}

void ResizeShowComponent::mouseMoveEvent(QMouseEvent* event)
{
    qCDebug(lcWidgets, "mouseMoveEvent");
    dragTo(event->localPos().toPoint());
}

void ResizeShowComponent::mouseReleaseEvent(QMouseEvent*)
{
    qCDebug(lcWidgets, "mouseReleaseEvent");
    finishDrag();
}

void ResizeShowComponent::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Paints only the background; the frame is a child widget and paints over it.
    painter.fillRect(rect(), Look::Dark());
}

void ResizeShowComponent::resizeEvent(QResizeEvent*)
{
    // Each resize makes the frame fill the widget again, discarding the shown rectangle. The scale
    // stays as the last setRealCanvas left it.
    frame_->setGeometry(rect());
}
