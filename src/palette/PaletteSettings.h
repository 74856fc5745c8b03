#pragma once

#include <QString>

// The palette dialogs' last folder, file name and file type, in section "Files" of the
// settings file. The writing routines return false and write nothing for an empty path
// or the index -1.

bool SaveLastFolder(const QString& filePath, const QString& key, const QString& settingsPath);
bool SaveLastFileName(const QString& filePath, const QString& key, const QString& settingsPath);
bool SaveLastFilterIndex(int index, const QString& key, const QString& settingsPath);
// "[none]" when nothing is stored.
QString LoadLastFolder(const QString& key, const QString& settingsPath);
// Empty when nothing is stored.
QString LoadLastFileName(const QString& key, const QString& settingsPath);
// 0 when nothing is stored.
int LoadLastFilterIndex(const QString& key, const QString& settingsPath);
