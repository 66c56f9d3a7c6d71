#pragma once

#include <QList>

class BasePage;
class Document;

// Tabs 2 to 4 of the main window, in tab order: "Color / Established Timings I & II",
// "Standard Timings" and "Detailed Timings / Display Descriptors". The window sets the captions.
QList<BasePage*> CreateTimingPages(Document* mainForm);
