#pragma once
// Answers the file dialogs of the code under test the way a user would:
// picks the given path, or cancels when the path is empty, and notes how the
// dialog was opened. Needs Qt's own dialogs (DontUseNativeDialog).
// Header-only, as only programs that link widgets use it.
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace filedialogdriver {

// Chooses path in a shown dialog, as a user who types the whole path into
// the name field and presses Open or Save. The name is typed straight into
// the field (selectFile() skips a focused field) and the dialog is closed
// with the result its button gives, in the same call: no pending event can
// reload the folder and wipe the name in between, and a selection in the
// list cannot win over the typed name. With pressed, the dialog's own
// button closes it, as a click does, with whatever the dialog checks or asks
// on the way; a dialog still open after it is cancelled.
inline void choose(QFileDialog *dialog, const QString &path, bool pressed = false)
{
    if (path.isEmpty()) {
        dialog->reject();
        return;
    }
    for (auto *view : dialog->findChildren<QAbstractItemView *>())
        if (view->selectionModel())
            view->selectionModel()->clearSelection();
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(QDir::toNativeSeparators(path));
    if (!pressed) {
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);   // what Open or Save does
        return;
    }
    if (auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
        buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                         : QDialogButtonBox::Open)
            ->click();
    if (dialog->isVisible())
        dialog->reject();
}

} // namespace filedialogdriver

class FileDialogDriver
{
public:
    struct Seen
    {
        QString title;
        QString directory;
        QStringList filters;
        QFileDialog::AcceptMode mode;
        QString name;   // the name field as the dialog opened
    };

    enum Closing { Done, Pressed };   // how the dialog is closed: see filedialogdriver::choose

    explicit FileDialogDriver(const QString &answer, Closing closing = Done)
        : FileDialogDriver(QStringList{answer}, closing)
    {
    }

    // Answers the dialogs opened one after another, one answer each.
    explicit FileDialogDriver(const QStringList &answers, Closing closing = Done)
        : m_answers(answers), m_closing(closing)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start(20);
    }

    QList<Seen> dialogs;

private:
    void poll()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // An answered dialog is closed; a dialog past the answers belongs
        // to the next driver.
        if (!dialog || !dialog->isVisible() || dialogs.size() >= m_answers.size())
            return;
        const auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        dialogs << Seen{dialog->windowTitle(), dialog->directory().absolutePath(), dialog->nameFilters(),
                        dialog->acceptMode(), name ? name->text() : QString()};
        filedialogdriver::choose(dialog, m_answers.at(dialogs.size() - 1), m_closing == Pressed);
    }

    QStringList m_answers;
    Closing m_closing;
    QTimer m_timer;
};
