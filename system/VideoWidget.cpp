#include "VideoWidget.h"

#include "Look.h"

#include <QPainter>

VideoWidget::VideoWidget(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted here: Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(16, 16);
}

void VideoWidget::setFrame(const QImage& picture)
{
    picture_ = picture;
    update();
}

void VideoWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::NoPicture());
    if (picture_.isNull())
        return;
    // The picture keeps the stream's aspect; after a resize it is drawn at
    // the new size until the next picture comes in at that size.
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), fitted);
    target.moveCenter(rect().center());
    if (fitted == picture_.size())
        painter.drawImage(target.topLeft(), picture_);
    else
        painter.drawImage(target, picture_);
}
