// Renders the program's SVG pictures into PNG files at build time, so that the program
// itself draws no SVG at start-up and loads no SVG code.
//   mistpane_render_icons OUTPUT_FOLDER SVG SIZE PNG_NAME [SVG SIZE PNG_NAME ...]
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool render(const QString &svg, int size, const QString &png)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a readable SVG picture\n", qPrintable(svg));
        return false;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(png, "PNG")) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(png));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER SVG SIZE PNG_NAME [SVG SIZE PNG_NAME ...]\n",
                     argv[0]);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(output.path()))
        return 1;
    for (int i = 2; i < argc; i += 3) {
        const QString svg = QString::fromLocal8Bit(argv[i]);
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i + 1]).toInt(&ok);
        if (!ok || size <= 0 || size > 1024) {
            std::fprintf(stderr, "%s: bad size %s\n", qPrintable(svg), argv[i + 1]);
            return 2;
        }
        if (!render(svg, size, output.filePath(QString::fromLocal8Bit(argv[i + 2]))))
            return 1;
    }
    return 0;
}
