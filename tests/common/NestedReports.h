// Whether the program takes in a datagram while a page is still handling a
// device report: a page that lets the event loop run in its report slot (a
// window-modal dialog's setValue does) has the next report handled in the
// middle of its own.
//
//   NestedReports watch(h, &MiddleHandler::SigUIRefreshLogoData);  // before the page connects
//   LogoSettingDlg page(nullptr);
//   watch.pageConnected(&MiddleHandler::SigUIRefreshLogoData);     // after it
//   watch.postOnceWhile([&] { return dialog->isVisible(); }, datagram, ip);
//   ... the operator's action, the device's reports ...
//   QCOMPARE(watch.nested(), 0);
//
// The first time a report is handled while the condition holds, one datagram
// is posted as the receive path posts one (a queued delivery to ParseNetData);
// it should be a report that changes nothing the test looks at. nested()
// counts the deliveries and reports that came while a report was handled.
#pragma once

#include "MiddleHandler.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

class NestedReports {
public:
    template <typename Signal>
    NestedReports(MiddleHandler* h, Signal signal) : h_(h)
    {
        enter_ = QObject::connect(h, signal, h, [this] { enter(); });
    }
    ~NestedReports()
    {
        QObject::disconnect(enter_);
        QObject::disconnect(leave_);
    }
    NestedReports(const NestedReports&) = delete;
    NestedReports& operator=(const NestedReports&) = delete;

    template <typename Signal>
    void pageConnected(Signal signal)
    {
        leave_ = QObject::connect(h_, signal, h_, [this] { --depth_; });
    }

    void postOnceWhile(std::function<bool()> when, const QByteArray& datagram, const QString& ip)
    {
        when_ = std::move(when);
        datagram_ = datagram;
        ip_ = ip;
    }

    int nested() const { return nested_; }
    bool posted() const { return posted_; }
    bool delivered() const { return delivered_; }

private:
    void enter()
    {
        if (depth_ > 0)
            ++nested_;
        ++depth_;
        if (posted_ || !when_ || !when_())
            return;
        posted_ = true;
        QMetaObject::invokeMethod(
            h_,
            [this] {
                if (depth_ > 0)
                    ++nested_;
                delivered_ = true;
                h_->ParseNetData(reinterpret_cast<const uint8_t*>(datagram_.constData()),
                                 datagram_.size(), ip_);
            },
            Qt::QueuedConnection);
    }

    MiddleHandler* h_;
    QMetaObject::Connection enter_;
    QMetaObject::Connection leave_;
    std::function<bool()> when_;
    QByteArray datagram_;
    QString ip_;
    int depth_ = 0;
    int nested_ = 0;
    bool posted_ = false;
    bool delivered_ = false;
};
