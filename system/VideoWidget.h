// The surface a preview stream is shown on: it paints the last picture its
// player handed it (of the widget's size, asked for by the player), centred
// on black, and black before the first one.
#pragma once

#include <QImage>
#include <QWidget>

class VideoWidget : public QWidget {
    Q_OBJECT
public:
    explicit VideoWidget(QWidget* parent);

    void setFrame(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
