/*
 * Picks the folder, file filter and format for saving a view's picture, and turns the bottom-up
 * RGBA bytes read from a view into an upright image. PictureFormatFor lets the extension override
 * the dialog filter, and WritePicture hands the chosen format to SavePictureFile as "JPG" or
 * "BMP".
 */
#include "PictureExport.h"

#include "Chart.h"

#include <QFileInfo>

QString PictureDialogFilter()
{
    return QStringLiteral("*.BMP,*.JPG (*.BMP *.JPG *.bmp *.jpg);;Bitmaps (*.BMP *.bmp);;JPEG (*.JPG *.jpg)");
}

QString PictureFolder(const QString &currentProjectFolder, const QString &projectsFolder,
                      const QString &programFolder)
{
    if (!currentProjectFolder.isEmpty())
        return currentProjectFolder;
    if (!projectsFolder.isEmpty())
        return projectsFolder;
    return programFolder;
}

TPictureFormat PictureFormatFor(const QString &fileName, int filterIndex)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The extension keeps its dot and is upper-cased, so "shot.Jpg" gives ".JPG"; a dot in a
    // folder name is never seen, because only the file name part is searched.
    const QString ext = dot < 0 ? QString() : name.mid(dot).toUpper();
    if (ext == QLatin1String(".BMP"))
        return TPictureFormat::Bitmap;
    // A JPEG name always gets JPEG bytes, whatever filter was chosen.
    if (ext == QLatin1String(".JPG") || ext == QLatin1String(".JPEG") || ext == QLatin1String(".JPE"))
        return TPictureFormat::Jpeg;
    return filterIndex == 3 ? TPictureFormat::Jpeg : TPictureFormat::Bitmap;
}

bool WritePicture(const QImage &picture, const QString &fileName, TPictureFormat format, QString &error)
{
    return SavePictureFile(picture, fileName, format == TPictureFormat::Jpeg ? "JPG" : "BMP", error);
}

QImage ImageFromBottomUpRGBA(const unsigned char *pixels, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int i = 0; i < width * height; ++i) {
        const unsigned char *px = pixels + std::size_t(i) * 4;
        // Input pixel i sits in row i / width counted from the bottom, so with height 4 the first
        // input row becomes image row 3.
        image.setPixel(i % width, height - 1 - i / width, qRgb(px[0], px[1], px[2]));
    }
    return image;
}
