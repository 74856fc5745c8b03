// The folder dialog as Qt draws it: no way of making a new folder, and a typed folder that
// does not exist is refused.

#include "platform/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(FileDialogs, FolderDialogMakesNoFolderAndRefusesATypedFolderThatIsNotThere) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("Genarbo")));
    bool newFolderHidden = false, newFolderActionShown = true, warned = false,
         openAfterWarning = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* newFolder = dialog->findChild<QWidget*>(QStringLiteral("newFolderButton"));
        newFolderHidden = newFolder != nullptr && !newFolder->isVisibleTo(dialog);
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        auto* typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (list == nullptr || typed == nullptr) {
            ADD_FAILURE() << "the dialog has no list or no box for a typed folder";
            dialog->reject();
            return;
        }
        // The list's context menu, as a right click opens it.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                newFolderActionShown = false;
                for (const QAction* action : menu->actions())
                    newFolderActionShown |=
                        action->objectName() == QLatin1String("qt_new_folder_action");
                menu->close();
            }
        });
        emit list->customContextMenuRequested(QPoint(5, 5));
        typed->setText(root.filePath(QStringLiteral("nergens")));
        // Qt's own warning of the missing folder, closed as soon as it shows.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warned = true;
                box->accept();
            }
        });
        QMetaObject::invokeMethod(dialog, "accept"); // as "Kiezen" does
        openAfterWarning = dialog->isVisible();
        typed->setText(root.filePath(QStringLiteral("Genarbo")));
        QMetaObject::invokeMethod(dialog, "accept"); // as "Kiezen" does
    });
    const std::optional<QString> chosen = platform::FileDialogs::chooseFolder(
        nullptr, QStringLiteral("selecteer de map waarin Genarbo is geinstalleerd"), root.path());
    EXPECT_TRUE(newFolderHidden);
    EXPECT_FALSE(newFolderActionShown);
    EXPECT_TRUE(warned);
    EXPECT_TRUE(openAfterWarning);
    EXPECT_EQ(chosen, QDir::toNativeSeparators(root.filePath(QStringLiteral("Genarbo"))));
}

} // namespace
