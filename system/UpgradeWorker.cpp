#include "UpgradeWorker.h"

#include "MiddleHandler.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QtGlobal>

#include <exception>

namespace {

// Diagnostics off unless asked for, like all of the program's (README); a
// failed upgrade is a warning, shown by default.
Q_LOGGING_CATEGORY(lcUpgrade, "ledz.upgrade", QtInfoMsg)

// The messages belong to the system page's translations.
QString PageText(const char* text)
{
    return QCoreApplication::translate("MiscDlg", text);
}

// The operator reads the page's message; the log keeps it, untranslated, with
// what it concerned.
QString Failed(const char* text, const QString& detail)
{
    qCWarning(lcUpgrade, "Upgrade failed: %s (%s)", text, qPrintable(detail));
    return PageText(text);
}

const char* const kWrongFile = QT_TRANSLATE_NOOP("MiscDlg", "Please Select the correct File");
const char* const kNoBoard = QT_TRANSLATE_NOOP("MiscDlg", "Can not connect the video board");
const char* const kNoFile = QT_TRANSLATE_NOOP("MiscDlg", "Upgrade File is not exist");
const char* const kDone = QT_TRANSLATE_NOOP("MiscDlg", "Update successed. Restart machine");
const char* const kCut =
    QT_TRANSLATE_NOOP("MiscDlg", "Upgrade stopped: the video board took no more data");

}  // namespace

UpgradeLink UpgradeLink::FromMiddleHandler()
{
    UpgradeLink link;
    link.boardAddress = [] { return MiddleHandler::GetInstance()->GetCurrentEthIp(); };
    link.connect = [](const QString& ip, quint16 port) {
        return MiddleHandler::GetInstance()->ConnectTcp(ip, port);
    };
    link.send = [](const uint8_t* data, int length) {
        return MiddleHandler::GetInstance()->SendTcpData(data, length);
    };
    link.disconnect = [] { MiddleHandler::GetInstance()->DisconnectTcp(); };
    return link;
}

UpgradeWorker::UpgradeWorker(UpgradeLink link) : link_(std::move(link)) {}

UpgradeWorker::~UpgradeWorker()
{
    Stop();
}

bool UpgradeWorker::IsPackageName(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).fileName() == QLatin1String("z9050_venc.tar.gz");
}

UpgradeWorker::Record UpgradeWorker::StartRecord()
{
    Record r{};
    r[0] = 0xFF;
    r[1] = 0x01;
    r[6] = 'm';
    return r;
}

UpgradeWorker::Record UpgradeWorker::EndRecord(uint32_t count)
{
    Record r{};
    r[0] = 0xFF;
    r[1] = 0x01;
    r[6] = 'o';
    for (int i = 0; i < 4; ++i)
        r[size_t(7 + i)] = uint8_t(count >> (8 * i));
    return r;
}

void UpgradeWorker::Start()
{
    if (thread_.joinable())
        return;
    running_ = true;
    thread_ = std::thread([this] { UpgradeThreadProc(); });
}

void UpgradeWorker::Stop()
{
    Cancel();
    {
        std::lock_guard<std::mutex> lock(wakeLock_);
        running_ = false;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void UpgradeWorker::Cancel()
{
    if (!RequestPending())
        return;
    {
        std::lock_guard<std::mutex> lock(lock_);
        cancelled_ = requested_;
    }
    if (link_.disconnect)
        link_.disconnect();
}

void UpgradeWorker::Request(const QString& path)
{
    {
        std::lock_guard<std::mutex> lock(lock_);
        path_ = path;
        ++requested_;
        message_.clear();
        request_.store(true, std::memory_order_release);
    }
    // The worker tests the flag under wakeLock_: taken here, the notify
    // cannot fall between its test and its sleep.
    {
        std::lock_guard<std::mutex> lock(wakeLock_);
    }
    wake_.notify_all();
}

QString UpgradeWorker::Message() const
{
    std::lock_guard<std::mutex> lock(lock_);
    return message_;
}

void UpgradeWorker::UpgradeThreadProc()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(wakeLock_);
            wake_.wait(lock, [this] {
                return !running_.load() || request_.load(std::memory_order_acquire);
            });
            if (!running_.load())
                break;
        }
        QString path;
        {
            std::lock_guard<std::mutex> lock(lock_);
            path = path_;
            handling_ = requested_;
        }
        QString message;
        bool cut = false;
        try {
            message = HandleRequest(path, cut);
        } catch (const std::exception& e) {
            // The request flag stays set and the worker ends, as the page
            // expects of a failure it cannot explain.
            qCWarning(lcUpgrade, "Exception: %s", e.what());
            break;
        }
        {
            std::lock_guard<std::mutex> lock(lock_);
            // A request made after a Cancel of this one is handled next;
            // one made while this one went on is absorbed by it.
            if (requested_ != handling_ && Cancelled())
                continue;
            message_ = message;
            request_.store(false, std::memory_order_release);
        }
        if (cut && cutHandler_)
            cutHandler_(message);
    }
}

QString UpgradeWorker::HandleRequest(const QString& path, bool& cut)
{
    if (!IsPackageName(path))
        return Failed(kWrongFile, path);

    // The package is read before the board is contacted: a file that cannot
    // be read sends nothing, and the worker stays ready for the next one.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failed(kNoFile, path + QStringLiteral(": ") + file.errorString());
    const QByteArray package = file.readAll();
    const bool readWhole = file.error() == QFileDevice::NoError && package.size() == file.size();
    file.close();
    if (!readWhole)
        return Failed(kNoFile, path + QStringLiteral(": ") + file.errorString());
    qCDebug(lcUpgrade, "File Lenth:%d", int(package.size()));

    // A cancel that came before the connection existed had nothing to close.
    if (Cancelled())
        return QString();
    const QString board = link_.boardAddress();
    if (!link_.connect(board, kBoardPort))
        return Cancelled() ? QString()
                           : Failed(kNoBoard, QStringLiteral("%1:%2").arg(board).arg(kBoardPort));
    if (Cancelled()) {
        if (link_.disconnect)
            link_.disconnect();
        return QString();
    }
    const Record start = StartRecord();
    if (!link_.send(start.data(), kRecordBytes)) {
        if (!Cancelled())
            qCWarning(lcUpgrade, "Upgrade failed: the video board at %s took no start record",
                      qPrintable(board));
        return QString();
    }

    const auto* bytes = reinterpret_cast<const uint8_t*>(package.constData());
    const int size = package.size();
    int sent = 0;
    // An empty package is one write of nothing, as the board expects a piece.
    do {
        const int n = qMin(kPieceBytes, size - sent);
        // A piece that does not go through (the board went away, took
        // nothing for the stall time-out, or the operator cancelled) leaves
        // the board with a cut package: no end record, so the board does not
        // take it for whole.
        if (!link_.send(bytes + sent, n)) {
            if (Cancelled())
                return QString();
            cut = true;
            return Failed(kCut, QStringLiteral("%1 of %2 bytes sent").arg(sent).arg(size));
        }
        sent += n;
    } while (sent < size);

    const Record end = EndRecord(uint32_t(sent));
    if (!link_.send(end.data(), kRecordBytes))
        qCWarning(lcUpgrade, "Upgrade: the end record did not reach the video board at %s",
                  qPrintable(board));
    return PageText(kDone);
}
