#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own images, built in as Qt resources (app/resources/kestrune.qrc, drawn
// by tools/images/draw_images.cpp). Tool-strip images come in 16 px and 32 px.
namespace AppImages {

QIcon WindowIcon();
QIcon New();
QIcon Open();
QIcon Save();
QIcon HexaViewer();
QIcon Registry();
QIcon ReadEDID();
QIcon WriteEDID();
// Shown in the middle of the main window while no document exists.
QPixmap StartPicture();
QPixmap AboutPicture();

}  // namespace AppImages
