// Build step: writes the window icon's PNG files out as C++ arrays of premultiplied ARGB
// pixels, so the program can put its icon up without reading an image file at start-up
// (reading one makes Qt look through every image format plugin installed).
// Usage: rawicon out.cpp in-32.png in-64.png ...
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream s(&out);
    s << "// Made at build time from the window icon's PNG files.\n"
         "#include \"controls/windowicon.h\"\n\n"
         "namespace {\n";
    QStringList rows;
    for (int i = 2; i < argc; ++i) {
        QImage image;
        if (!image.load(QString::fromLocal8Bit(argv[i]), "PNG")) {
            std::fprintf(stderr, "rawicon: cannot read %s\n", argv[i]);
            return 1;
        }
        // Premultiplied, as a pixmap holds them: turned at start-up, three icons' worth of
        // pixels took 0.15 ms before the window could be made.
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QString name = QStringLiteral("icon%1").arg(i - 2);
        s << "const quint32 " << name << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                s << ((x % 8) ? " " : "\n    ") << "0x" << QString::number(line[x], 16) << ',';
        }
        s << "\n};\n";
        rows << QStringLiteral("    {%1, %2, %3},\n").arg(image.width()).arg(image.height()).arg(name);
    }
    s << "}\n\nconst WindowIconImage windowIconImages[] = {\n" << rows.join(QString()) << "};\n"
      << "const int windowIconImageCount = " << rows.size() << ";\n";
    return s.status() == QTextStream::Ok ? 0 : 1;
}
