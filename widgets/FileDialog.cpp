#include "FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

QString FileDialog::OpenFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return run(parent, caption, filter, false);
}

QString FileDialog::SaveFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return run(parent, caption, filter, true);
}

QString FileDialog::run(QWidget* parent, const QString& caption, const QString& filter, bool save)
{
    QFileDialog dialog(parent, caption, folder_, filter);
    // The platform's own dialog would ignore the style sheet and the
    // program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setObjectName(QStringLiteral("fileDialog"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().constFirst();
    folder_ = QFileInfo(file).absolutePath();
    return file;
}
