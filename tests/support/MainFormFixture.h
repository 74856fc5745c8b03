#pragma once

// A fresh main window per test, with its settings in a throwaway folder and every modal
// dialog answered by the test.

#include "app/mainform_unit.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

class MainFormFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        platform::MessageBoxes::setHandler(
            [this](platform::MessageBoxes::Kind kind, const QString& text) {
                (kind == platform::MessageBoxes::Kind::Error ? errors : messages).append(text);
            });
        platform::FileDialogs::setFolderHandler(
            [this](const QString& title, const QString& initial) -> std::optional<QString> {
                folderDialogs.append({title, initial});
                return nextFolder;
            });
        platform::FileDialogs::setFileHandler([this](const platform::FileDialogRequest& r) {
            fileDialogs.append(r);
            return nextFile;
        });
    }

    void TearDown() override {
        form.reset();
        platform::MessageBoxes::setHandler({});
        platform::FileDialogs::setFolderHandler({});
        platform::FileDialogs::setFileHandler({});
        qunsetenv("XDG_DATA_HOME");
    }

    QString settingsPath() const {
        return home.path() + QStringLiteral("/AInstellingen/Tintorel.ini");
    }

    void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The settings file names the folder; the window then starts with it.
    void rememberFolder(const QString& folder) {
        writeFile(settingsPath(), "[options]\r\ncGenarboMap=" + folder.toUtf8() + "\r\n");
    }

    void createForm() { form = std::make_unique<TMainForm>(); }

    // Destroys the window, which saves the settings.
    void closeForm() { form.reset(); }

    struct FolderDialog {
        QString title, initial;
    };

    QTemporaryDir home;
    std::unique_ptr<TMainForm> form;
    QStringList messages; // information boxes, in order
    QStringList errors;   // error boxes, in order
    QList<FolderDialog> folderDialogs;
    std::optional<QString> nextFolder;
    QList<platform::FileDialogRequest> fileDialogs;
    std::optional<platform::FileDialogAnswer> nextFile;
};
