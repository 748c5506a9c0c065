#pragma once
// Pictures of the views written as BMP or JPEG files.
#include <QImage>
#include <QString>

enum class TPictureFormat { Bitmap, Jpeg };

// The file dialog's filters: 1 both kinds, 2 bitmaps, 3 JPEG.
QString PictureDialogFilter();

// The dialog's first folder: the current project's folder, else the
// projects folder, else the program folder.
QString PictureFolder(const QString &currentProjectFolder, const QString &projectsFolder,
                      const QString &programFolder);

// The kind written for a chosen name and filter: the extension decides
// (".bmp" a bitmap; ".jpg", ".jpeg", ".jpe" JPEG, in any case); any other
// name follows the filter (3 JPEG, else a bitmap). The name is never changed.
TPictureFormat PictureFormatFor(const QString &fileName, int filterIndex);

// Writes the picture under the name; the file is replaced only once the new
// one is complete. False with a message naming the file when it cannot.
bool WritePicture(const QImage &picture, const QString &fileName, TPictureFormat format, QString &error);

// An upright picture from pixels read bottom row first, four bytes (red,
// green, blue, alpha) each; alpha is not used.
QImage ImageFromBottomUpRGBA(const unsigned char *pixels, int width, int height);
