#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A QString path spells a file name that is not valid UTF-8 with U+FFFD in place of its bad
// bytes (the file dialogs list such names so), and its UTF-8 form then names another file.

// The bytes that name on disk the file `path` means: its UTF-8 form, except that a part holding
// U+FFFD that no file is named by is matched against the names its folder holds, as the dialog
// read them. Nothing, with *error = EILSEQ, when several names of one folder read as that part.
std::optional<QByteArray> NativeFileName(const QString& path, int* error = nullptr);

// Whether a file, device, folder or link (dangling ones included) is there under that name.
bool NativeFileExists(const QByteArray& name);
