// The caption bar of every frameless window: icon, four texts, three status
// icons, minimise / maximise / close buttons, and dragging of its window.
#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

class TitleBar : public QWidget {
    Q_OBJECT

public:
    // The texts, by their index for setLabelText.
    enum Text { kTitleText, kCaptionText, kSpareText, kStatusText, kTextCount };
    // The status icons, by their index for setStatusIcon.
    enum StatusIcon { kKeyboardIcon, kSyncLockIcon, kNetworkIcon, kStatusIconCount };
    // The window buttons a bar is built with, or'ed together.
    enum WindowButton { kMinimiseButton = 0x1, kMaximiseButton = 0x2, kCloseButton = 0x4 };
    static constexpr int kAllButtons = kMinimiseButton | kMaximiseButton | kCloseButton;
    static constexpr int kHeight = 32;

    // A bar that only closes its window is built with its close button alone
    // (buttons kCloseButton), rather than with all three and two removed.
    explicit TitleBar(QWidget* parent, int buttons = kAllButtons);

    void setLabelText(int index, const QString& text);
    void setIcon(const QString& path);
    void setStatusIcon(int index, const QString& path);
    // 0 maximise, 1 minimise, 2 close, 3 minimise and maximise.
    void removeButton(const int& which);
    void setBackgroundColor(const QColor& color);

    bool movable = true;

public slots:
    void showMax();
    void showMin();
    void showClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    static void deleteButton(QPushButton*& button);
    // Restores a maximised owner at the start of a drag and places it, at its
    // restored size, under the pointer; false when its size is not known.
    bool restoreForDrag(const QPoint& global);

    bool pressed_ = false;
    int offsetX_ = 0;
    int offsetY_ = 0;
    QPushButton* maxButton_ = nullptr;
    QPushButton* minButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* icon_ = nullptr;
    QWidget* owner_ = nullptr;
    QLabel* texts_[kTextCount] = {};
    QLabel* statusIcons_[kStatusIconCount] = {};
    // Each status image is read and scaled once: the network icon changes
    // every 800 ms, and reading it anew each time would keep the process-wide
    // pixmap cache in use and its clean-up timer waking the program.
    QHash<QString, QPixmap> statusImages_;
};
