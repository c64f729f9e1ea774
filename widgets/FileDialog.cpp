#include "FileDialog.h"

#include "Look.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

// The file list's columns in Qt's dialog.
enum Column { kName, kSize, kType, kDate, kColumns };

// A text of Qt's file dialog (its file model's too), in the language of
// Qt's own translations: the context is named through a variable so that the
// program's packs do not collect it.
QString QtFileDialogText(const char* text)
{
    static const char* const context = "QFileDialog";
    return QCoreApplication::translate(context, text);
}

// Widens the file dialog as it is shown until its detail list shows the
// name, size, type and date columns in full, as wide as the screen allows.
// Qt sizes the columns for short US dates and the dialog narrower still; the
// widths depend on the fonts of the style sheet, the language of Qt's
// headings and the system's date format, all known only once the dialog is
// polished and laid out. Its show event comes then, before it is on the
// screen and before it centres itself over its page.
class ColumnsInView : public QObject {
public:
    ColumnsInView(QFileDialog* dialog, const QString& suffix) : QObject(dialog), suffix_(suffix)
    {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            fit(static_cast<QFileDialog*>(watched));
        }
        return false;
    }

private:
    // The widest texts the model writes in a column's cells, as Qt's file
    // model writes them.
    QStringList widestCells(int column) const
    {
        const QLocale system = QLocale::system();
        QStringList texts;
        switch (column) {
        case kSize:
            // Just under the next unit, each unit's widest number.
            for (int unit = 1; unit <= 4; ++unit)
                texts << system.formattedDataSize((qint64(1) << (10 * (unit + 1))) - 1);
            break;
        case kType:
            texts << QtFileDialogText("Folder") << QtFileDialogText("File")
                  << QtFileDialogText("%1 File").arg(suffix_);
            break;
        case kDate:
            for (int month = 1; month <= 12; ++month)
                for (int hour : {10, 22})
                    texts << system.toString(QDateTime(QDate(2000, month, 28), QTime(hour, 58, 58)),
                                             QLocale::ShortFormat);
            break;
        default:
            break;
        }
        return texts;
    }

    void fit(QFileDialog* dialog) const
    {
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list)
            return;
        QHeaderView* header = list->header();
        const QFontMetrics cells(list->font());
        // The margins the item views' style gives a cell's text.
        const int margins =
            2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int column = kName; column < std::min<int>(kColumns, header->count()); ++column) {
            int width = std::max(header->sectionSize(column), header->sectionSizeHint(column));
            for (const QString& text : widestCells(column))
                width = std::max(width, cells.horizontalAdvance(text) + margins);
            header->resizeSection(column, width);
        }
        // The list view the operator may have chosen instead has no columns.
        if (!list->isVisibleTo(dialog))
            return;
        // Room for the scroll bar a longer folder brings.
        const QScrollBar* bar = list->verticalScrollBar();
        const int needed = header->length() + (bar->isVisible() ? 0 : bar->sizeHint().width());
        const int shortBy = needed - list->viewport()->width();
        if (shortBy <= 0)
            return;
        QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
        const int frame = dialog->frameGeometry().width() - dialog->width();
        const int room = screen->availableGeometry().width() - frame;
        // Resized only: the dialog then centres itself over its page as
        // it does at its own size.
        dialog->resize(std::min(dialog->width() + shortBy, std::max(room, dialog->width())),
                       dialog->height());
    }

    QString suffix_;
};

// Qt's dialog gives a typed name the filter's extension only when the name
// has no dot of its own: "show.v2" would be saved as it is, and the open
// dialog's filter would hide it. A save gives every name the extension as
// FileDialog::WithSuffix does, and asks before it replaces a file under the
// name it saves to.
class Dialog : public QFileDialog {
public:
    Dialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
           const QString& suffix)
        : QFileDialog(parent, caption, folder, filter), suffix_(suffix)
    {
    }

    // The file accepted.
    QString chosen() const { return named_.isEmpty() ? selectedFiles().value(0) : named_; }

    void accept() override
    {
        const QString typed = selectedFiles().value(0);
        const QString named = FileDialog::WithSuffix(typed, suffix_);
        // A folder typed is opened, as Qt's dialog does.
        if (acceptMode() != AcceptSave || typed.isEmpty() || named == typed ||
            QFileInfo(typed).isDir()) {
            QFileDialog::accept();
            return;
        }
        const QFileInfo file(named);
        if (file.isDir()) {
            setDirectory(named);
            return;
        }
        if (file.exists() &&
            QMessageBox::warning(this, windowTitle(),
                                 QtFileDialogText("%1 already exists.\nDo you want to replace it?")
                                     .arg(file.fileName()),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
        named_ = named;
        QDialog::accept();
    }

private:
    QString suffix_;
    QString named_;
};

}  // namespace

QString FileDialog::OpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return run(parent, caption, filter, false);
}

QString FileDialog::SaveFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return run(parent, caption, filter, true);
}

QString FileDialog::FilterSuffix(const QString& filter)
{
    const QString entry = filter.section(QStringLiteral(";;"), 0, 0);
    const int open = entry.indexOf(QLatin1Char('('));
    const int close = entry.indexOf(QLatin1Char(')'), open + 1);
    const QString patterns = open < 0 || close < 0 ? entry : entry.mid(open + 1, close - open - 1);
    const QString first = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    if (!first.startsWith(QLatin1String("*.")))
        return QString();
    const QString suffix = first.mid(2);
    for (QChar wildcard : {QLatin1Char('*'), QLatin1Char('?'), QLatin1Char('[')})
        if (suffix.contains(wildcard))
            return QString();
    return suffix;
}

QString FileDialog::WithSuffix(const QString& name, const QString& suffix)
{
    if (suffix.isEmpty() || name.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        return name;
    return name.endsWith(QLatin1Char('.')) ? name + suffix : name + QLatin1Char('.') + suffix;
}

QString FileDialog::run(QWidget* parent, const QString& caption, const QString& filter, bool save)
{
    const QString suffix = FilterSuffix(filter);
    Dialog dialog(parent, caption, folder_, filter, suffix);
    // The platform's own dialog would ignore the style sheet and the
    // program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    Look::SetLook(&dialog, "page wide dark darkMenus lightCaptions");
    for (QComboBox* list : dialog.findChildren<QComboBox*>())
        Look::SetLook(list, "combo");
    Look::SetSheets(&dialog, {"FileDialog"});
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    new ColumnsInView(&dialog, suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.chosen();
    folder_ = QFileInfo(file).absolutePath();
    return file;
}
