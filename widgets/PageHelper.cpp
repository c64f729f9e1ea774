/*
 * Gives pages two shared helpers: a one-call setup, and a coalescer that turns many redraw
 * requests into one call. Page::Setup makes the page frameless and installs a filter, owned by the
 * page, that eats Escape and runs the retranslate callback. RedrawCoalescer tracks a redraw with
 * three flags: pending_ marks one as owed, waitsForShow_ holds it until the page's Show event, and
 * waitsForReadBack_ holds it until MiddleHandler reports that a read-back is done. The path is
 * request, then schedule, then a queued run, with a detour through the Show event or readBackDone
 * when a flag holds it back.
 */
#include "PageHelper.h"

#include "Look.h"
#include "MiddleHandler.h"
#include "TitleBar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

// Installed on the page itself: sees the page's own events before it does.
class PageEventFilter : public QObject {
public:
    // Parented to the page, so the filter is deleted with it; retranslate may be empty.
    PageEventFilter(QWidget* page, std::function<void()> retranslate)
        : QObject(page), retranslate_(std::move(retranslate))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        // Only Escape is eaten; every other key falls through to the page.
        case QEvent::KeyPress:
            // Escape would close a dialog page (QDialog::reject) and leave a
            // hole in the main window.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                return true;
            break;
        // Filters see an event before the page's own handlers, so retranslate runs before the
        // page's changeEvent.
        case QEvent::LanguageChange:
            if (retranslate_)
                retranslate_();
            break;
        default:
            break;
        }
        // The base returns false, so every event not eaten above still reaches the page.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> retranslate_;
};

}  // namespace

void Page::Setup(QWidget* page, std::function<void()> retranslate)
{
    // OR-ing keeps the flags the page already has, such as Qt::Dialog for a QDialog page.
    page->setWindowFlags(page->windowFlags() | Qt::FramelessWindowHint);
    // No handle is kept: calling Setup twice installs two filters, and retranslate then runs twice
    // per change.
    page->installEventFilter(new PageEventFilter(page, std::move(retranslate)));
}

TitleBar* Page::AddSubPageTitleBar(QWidget* page)
{
    auto* bar = new TitleBar(page, TitleBar::kCloseButton);
    // A fully transparent grey, so the page's own background shows through the bar.
    QColor clear = Look::TitleGrey();
    clear.setAlpha(0);
    bar->setBackgroundColor(clear);
    // TitleBar's mouse handlers return at once when movable is false, so dragging the bar never
    // moves the page.
    bar->movable = false;
    // Sets the width only once; later size changes need another ResizeTitleBar call.
    ResizeTitleBar(bar, page);
    return bar;
}

MData& Page::CurrentRecord()
{
    return *MiddleHandler::GetInstance()->GetCurrentMData();
}

QPushButton* Page::NewButton(QWidget* parent, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setParent(parent);
    return b;
}

QPushButton* Page::MakeButton(QWidget* parent, const char* objectName, bool checkable)
{
    auto* b = NewButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setCheckable(checkable);
    return b;
}

void Page::ResizeTitleBar(TitleBar* bar, const QWidget* page)
{
    bar->resize(page->width(), TitleBar::kHeight);
}

RedrawCoalescer::RedrawCoalescer(QObject* parent, std::function<void()> redraw)
    : QObject(parent), redraw_(std::move(redraw))
{
    // Only a widget can be shown. With a non-widget parent, page_ stays null and pageHidden() is
    // always false.
    if (parent && parent->isWidgetType()) {
        page_ = static_cast<QWidget*>(parent);
        page_->installEventFilter(this);
    }
    // Every coalescer hears every read-back end; readBackDone ignores the ones it did not wait
    // for.
    connect(MiddleHandler::GetInstance(), &MiddleHandler::SigReadBackDone, this,
            &RedrawCoalescer::readBackDone);
}

void RedrawCoalescer::request()
{
    // An owed redraw, whether queued or waiting, absorbs further requests: three requests in one
    // turn make one redraw call.
    if (pending_)
        return;
    pending_ = true;
    if (pageHidden()) {
        waitsForShow_ = true;
        return;
    }
    schedule();
}

bool RedrawCoalescer::oweWhileHidden()
{
    if (!pageHidden())
        return false;
    request();
    return true;
}

bool RedrawCoalescer::pageHidden() const
{
    // Hidden only inside a visible window. A page that is its own window, or one whose window is
    // hidden, schedules at once.
    return page_ && !page_->isVisible() && page_->window() != page_ && page_->window()->isVisible();
}

void RedrawCoalescer::schedule()
{
    // Nothing is queued during a read-back; readBackDone picks the redraw up again.
    if (MiddleHandler::GetInstance()->ReadBackUnderWay()) {
        waitsForReadBack_ = true;
        return;
    }
    // Queued: runs after every reply already waiting in this turn.
    QMetaObject::invokeMethod(this, &RedrawCoalescer::run, Qt::QueuedConnection);
}

void RedrawCoalescer::readBackDone()
{
    if (!waitsForReadBack_)
        return;
    waitsForReadBack_ = false;
    if (!pending_)
        return;  // redrawn on being shown meanwhile
    // The page may have been hidden while the read-back ran.
    if (pageHidden()) {
        waitsForShow_ = true;
        return;
    }
    schedule();
}

bool RedrawCoalescer::eventFilter(QObject* watched, QEvent* event)
{
    // At once, before the page is first painted: a queued redraw would let
    // the operator see one frame of what the page showed when it was hidden.
    if (watched == page_ && event->type() == QEvent::Show && waitsForShow_)
        run();
    // The Show event still reaches the page.
    return QObject::eventFilter(watched, event);
}

void RedrawCoalescer::run()
{
    // Cleared before calling redraw_, so a request made from inside redraw_ starts a new cycle
    // instead of being swallowed.
    pending_ = false;
    waitsForShow_ = false;
    waitsForReadBack_ = false;
    if (redraw_)
        redraw_();
}
