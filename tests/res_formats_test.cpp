// The generated pictures, sound and icon read back byte by byte: sizes, depths,
// header fields and the properties the program relies on.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QResource>
#include <QTest>
#include <QtEndian>
#include <cmath>

#include "res/resources.h"
#include "ui/controls/pictures.h"

namespace {

QByteArray read_all(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

quint16 u16_at(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<quint16>(bytes.constData() + offset);
}
quint32 u32_at(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<quint32>(bytes.constData() + offset);
}
qint32 s32_at(const QByteArray& bytes, int offset) {
  return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

struct BmpHeader {
  QByteArray magic;
  quint32 file_size, data_offset, info_size;
  qint32 width, height;
  quint16 planes, bits;
  quint32 compression;
};

BmpHeader bmp_header(const QByteArray& bytes) {
  return {bytes.left(2),     u32_at(bytes, 2),  u32_at(bytes, 10),
          u32_at(bytes, 14), s32_at(bytes, 18), s32_at(bytes, 22),
          u16_at(bytes, 26), u16_at(bytes, 28), u32_at(bytes, 30)};
}

// Button-picture pixels that carry the caption's ink (the panel is dark grey).
bool is_ink(QRgb c) { return qRed(c) == 255 && qBlue(c) == 0; }

const QString GENERATED_DIR = QStringLiteral(RES_GENERATED_DIR);

}  // namespace

class ResFormatsTest : public QObject {
  Q_OBJECT

 private slots:
  void grey_picture_is_exact_24_bit_bmp() {
    const QByteArray bytes = read_all(":/pictures/grey.bmp");
    QCOMPARE(bytes.size(), 24678);
    const BmpHeader h = bmp_header(bytes);
    QCOMPARE(h.magic, QByteArray("BM"));
    QCOMPARE(h.file_size, 24678u);
    QCOMPARE(h.data_offset, 54u);
    QCOMPARE(h.info_size, 40u);
    QCOMPARE(h.width, 108);
    QCOMPARE(h.height, 76);  // positive: bottom-up rows
    QCOMPARE(h.planes, quint16(1));
    QCOMPARE(h.bits, quint16(24));
    QCOMPARE(h.compression, 0u);
    // 108 pixels of 3 bytes are 324 bytes a row: no padding, every byte grey.
    for (int i = 54; i < bytes.size(); ++i)
      QVERIFY2(quint8(bytes[i]) == 192, qPrintable(QString::number(i)));

    const QImage image = QImage::fromData(bytes, "BMP");
    QCOMPARE(image.size(), QSize(108, 76));
    QCOMPARE(image.pixelColor(0, 0), QColor(192, 192, 192));
    QCOMPARE(image.pixelColor(107, 75), QColor(192, 192, 192));
  }

  void button_pictures_are_32_bit_bmp_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("normal") << ":/pictures/button_normal.bmp";
    QTest::newRow("hover") << ":/pictures/button_hover.bmp";
  }
  void button_pictures_are_32_bit_bmp() {
    QFETCH(QString, path);
    const QByteArray bytes = read_all(path);
    const BmpHeader h = bmp_header(bytes);
    QCOMPARE(h.magic, QByteArray("BM"));
    QCOMPARE(h.info_size, 40u);
    QCOMPARE(h.width, 92);
    QCOMPARE(h.height, 22);
    QCOMPARE(h.bits, quint16(32));
    QCOMPARE(h.compression, 0u);
    QCOMPARE(h.data_offset, 54u);
    QCOMPARE(bytes.size(), 54 + 92 * 22 * 4);
    QCOMPARE(int(h.file_size), bytes.size());
    for (int i = 54 + 3; i < bytes.size(); i += 4)
      QVERIFY2(bytes[i] == 0, "the fourth byte of every pixel is zero");

    // The unused fourth byte must not turn into transparency when Qt reads it.
    const QImage image(path);
    QCOMPARE(image.size(), QSize(92, 22));
    QVERIFY(!image.hasAlphaChannel());
  }

  void button_pictures_content_data() { button_pictures_are_32_bit_bmp_data(); }
  void button_pictures_content() {
    QFETCH(QString, path);
    const QImage image(path);

    QMap<QRgb, int> counts;
    int ink_top = 99, ink_bottom = -1, ink_left = 99, ink_right = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = image.pixel(x, y) & 0xffffff;
        if (c != 0) ++counts[c];
        if (!is_ink(c)) continue;
        ink_top = std::min(ink_top, y);
        ink_bottom = std::max(ink_bottom, y);
        ink_left = std::min(ink_left, x);
        ink_right = std::max(ink_right, x);
      }
    }
    // Mostly the dark panel.
    QCOMPARE(QColor(std::max_element(counts.begin(), counts.end()).key()), QColor(14, 10, 1));
    // The caption stays inside what an 80 x 21 button shows: columns 6..85, rows 0..20.
    QVERIFY(ink_left >= 6 && ink_right <= 85 && ink_top >= 0 && ink_bottom <= 20);
    // Its gradient: brightest yellow on its top row, orange on its bottom row.
    bool top_yellow = false, bottom_orange = false;
    for (int x = 0; x < image.width(); ++x) {
      top_yellow |= image.pixelColor(x, ink_top) == QColor(255, 254, 0);
      bottom_orange |= image.pixelColor(x, ink_bottom) == QColor(255, 119, 0);
    }
    QVERIFY(top_yellow);
    QVERIFY(bottom_orange);
    for (int y = ink_top; y < ink_bottom; ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (is_ink(image.pixel(x, y)) && is_ink(image.pixel(x, y + 1)))
          QVERIFY(qGreen(image.pixel(x, y)) > qGreen(image.pixel(x, y + 1)));
      }
    }

    // Four glyphs, at least two empty columns apart (a glyph's own parts, as
    // in 始, may be one column apart).
    int glyphs = 0, empty_run = 2;
    for (int x = 0; x < image.width(); ++x) {
      bool inked = false;
      for (int y = 0; y < image.height(); ++y) inked |= is_ink(image.pixel(x, y));
      if (inked && empty_run >= 2) ++glyphs;
      empty_run = inked ? 0 : empty_run + 1;
    }
    QCOMPARE(glyphs, 4);

    // The ring a button shows around the panel is transparent, so the
    // button's own outline and rounded corners show there.
    for (int x = 6; x <= 85; ++x) {
      QCOMPARE(image.pixel(x, 0) & 0xffffff, 0u);
      QCOMPARE(image.pixel(x, 20) & 0xffffff, 0u);
    }
    for (int y = 0; y <= 20; ++y) {
      QCOMPARE(image.pixel(6, y) & 0xffffff, 0u);
      QCOMPARE(image.pixel(85, y) & 0xffffff, 0u);
    }

    // A grey bevel: light along the panel's top, dark along its bottom.
    const QColor top_edge = image.pixelColor(45, 1), bottom_edge = image.pixelColor(45, 19);
    for (const QColor& edge : {top_edge, bottom_edge})
      QVERIFY2(std::abs(edge.red() - edge.blue()) < 16 && edge.red() > 60, qPrintable(edge.name()));
    QVERIFY(top_edge.lightness() > bottom_edge.lightness() + 40);
  }

  void hover_picture_glows_along_the_bottom() {
    const QImage normal(":/pictures/button_normal.bmp");
    const QImage hover(":/pictures/button_hover.bmp");
    int changed_upper = 0, warm_lower = 0;
    for (int y = 0; y < 22; ++y) {
      for (int x = 0; x < 92; ++x) {
        if (normal.pixel(x, y) == hover.pixel(x, y)) continue;
        if (y < 11) ++changed_upper;
        const QColor c = hover.pixelColor(x, y);
        // Orange-brown: red over green over blue, brighter than the panel.
        if (c.red() > c.green() && c.green() > c.blue() && c.red() > 40) ++warm_lower;
      }
    }
    QCOMPARE(changed_upper, 0);
    QVERIFY2(warm_lower > 100, qPrintable(QString::number(warm_lower)));
  }

  void click_is_short_pcm_wav() {
    const QByteArray bytes = read_all(":/sounds/click.wav");
    QVERIFY(bytes.size() > 44);
    QCOMPARE(bytes.left(4), QByteArray("RIFF"));
    QCOMPARE(int(u32_at(bytes, 4)), bytes.size() - 8);
    QCOMPARE(bytes.mid(8, 4), QByteArray("WAVE"));
    QCOMPARE(bytes.mid(12, 4), QByteArray("fmt "));
    QCOMPARE(u32_at(bytes, 16), 16u);
    QCOMPARE(u16_at(bytes, 20), quint16(1));  // PCM
    QCOMPARE(u16_at(bytes, 22), quint16(2));  // stereo
    QCOMPARE(u32_at(bytes, 24), 22050u);
    QCOMPARE(u32_at(bytes, 28), 22050u * 4);  // bytes per second
    QCOMPARE(u16_at(bytes, 32), quint16(4));  // bytes per frame
    QCOMPARE(u16_at(bytes, 34), quint16(16));
    QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
    const int data_size = int(u32_at(bytes, 40));
    QCOMPARE(data_size, bytes.size() - 44);
    const double duration_ms = data_size / 4 * 1000.0 / 22050;
    QVERIFY2(duration_ms > 56 && duration_ms < 60, qPrintable(QString::number(duration_ms)));
  }

  void click_is_clean() {
    const QByteArray bytes = read_all(":/sounds/click.wav");
    const int frames = (bytes.size() - 44) / 4;
    QVERIFY(frames > 1000);
    auto sample = [&](int frame, int channel) {
      return int(qFromLittleEndian<qint16>(bytes.constData() + 44 + frame * 4 + channel * 2));
    };
    for (int channel = 0; channel < 2; ++channel) {
      double sum = 0;
      int peak = 0;
      for (int i = 0; i < frames; ++i) {
        sum += sample(i, channel);
        peak = std::max(peak, std::abs(sample(i, channel)));
      }
      QVERIFY2(peak < 32767, "no clipping");
      QVERIFY2(peak > 8000, "clearly audible");
      QVERIFY2(std::abs(sum / frames) < 50, qPrintable(QString::number(sum / frames)));
      // Starts without a step and fades to silence over its last milliseconds.
      QVERIFY(std::abs(sample(0, channel)) < 200);
      QCOMPARE(sample(frames - 1, channel), 0);
      for (int i = frames - 22; i < frames; ++i) QVERIFY(std::abs(sample(i, channel)) < 100);
    }
  }

  // Every icon size as an RGB PNG, for the desktop theme.
  void icons_are_rgb_pngs_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::newRow("32") << GENERATED_DIR + "/icons/app_32.png" << 32;
    QTest::newRow("64") << GENERATED_DIR + "/icons/app_64.png" << 64;
    QTest::newRow("128") << GENERATED_DIR + "/icons/app_128.png" << 128;
    QTest::newRow("256") << GENERATED_DIR + "/icons/app_256.png" << 256;
  }
  void icons_are_rgb_pngs() {
    QFETCH(QString, path);
    QFETCH(int, size);
    const QByteArray bytes = read_all(path);
    QCOMPARE(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    QCOMPARE(bytes.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(int(qFromBigEndian<quint32>(bytes.constData() + 16)), size);
    QCOMPARE(int(qFromBigEndian<quint32>(bytes.constData() + 20)), size);
    QCOMPARE(int(bytes[24]), 8);  // bits per channel
    QCOMPARE(int(bytes[25]), 2);  // RGB: 24 bits per pixel
    QCOMPARE(QImage::fromData(bytes, "PNG").size(), QSize(size, size));
  }

  // The embedded bare pixels are the 32-pixel icon's, and come back as its image.
  void icon_art_is_the_32_pixel_icon() {
    QCOMPARE(QResource(ui::qt_text(res::ICON_ART)).uncompressedSize(), 32 * 32 * 4);
    const QImage art = ui::load_icon_art();
    QCOMPARE(art.size(), QSize(32, 32));
    const QImage png(GENERATED_DIR + "/icons/app_32.png");
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) QCOMPARE(art.pixel(x, y), png.pixel(x, y));
  }

  void icon_is_a_drawing() {
    const QImage icon(GENERATED_DIR + "/icons/app_32.png");
    QSet<QRgb> colours;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) colours.insert(icon.pixel(x, y));
    QVERIFY2(colours.size() >= 8, "a drawing, not a flat square");
  }

  // Scale-ups keep the pixel art's hard edges: each 32-pixel pixel becomes a
  // block of one colour, with no blended colour anywhere.
  void larger_icons_are_nearest_neighbour_scale_ups_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    QTest::newRow("64") << GENERATED_DIR + "/icons/app_64.png" << 64;
    QTest::newRow("128") << GENERATED_DIR + "/icons/app_128.png" << 128;
    QTest::newRow("256") << GENERATED_DIR + "/icons/app_256.png" << 256;
  }
  void larger_icons_are_nearest_neighbour_scale_ups() {
    QFETCH(QString, path);
    QFETCH(int, size);
    const QImage art(GENERATED_DIR + "/icons/app_32.png");
    const QImage scaled(path);
    const int factor = size / 32;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (scaled.pixel(x, y) != art.pixel(x / factor, y / factor))
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
      }
    }
  }

  void windows_icon_holds_four_sizes() {
    const QByteArray ico = read_all(GENERATED_DIR + "/icons/app.ico");
    QVERIFY(ico.size() > 6 + 4 * 16);
    QCOMPARE(u16_at(ico, 0), quint16(0));
    QCOMPARE(u16_at(ico, 2), quint16(1));  // icon
    QCOMPARE(u16_at(ico, 4), quint16(4));  // images
    const QList<int> sizes{16, 32, 48, 256};
    int expected_offset = 6 + 4 * 16;
    for (int i = 0; i < 4; ++i) {
      const int entry = 6 + 16 * i;
      QCOMPARE(int(quint8(ico[entry])), sizes[i] & 0xff);  // 256 is written as 0
      QCOMPARE(int(quint8(ico[entry + 1])), sizes[i] & 0xff);
      QCOMPARE(u16_at(ico, entry + 6), quint16(24));
      // The images follow the directory back to back, each a DIB with a
      // 40-byte header whose height counts colour rows plus mask rows.
      const int offset = int(u32_at(ico, entry + 12));
      QCOMPARE(offset, expected_offset);
      QCOMPARE(u32_at(ico, offset), 40u);
      QCOMPARE(s32_at(ico, offset + 4), sizes[i]);
      QCOMPARE(s32_at(ico, offset + 8), 2 * sizes[i]);
      expected_offset += int(u32_at(ico, entry + 8));
    }
    QCOMPARE(expected_offset, ico.size());
  }

  // Qt's ICO reader gives each entry; the 32 and 256 match the PNGs exactly,
  // the 16 averages each 2 x 2 block of the art.
  void windows_icon_images_match_the_art() {
    if (!QImageReader::supportedImageFormats().contains("ico"))
      QSKIP(
          "Qt without its ICO plugin: the Windows build's Qt leaves out the image formats "
          "the program does not read (windows_icon_holds_four_sizes reads the file itself)");
    QBuffer buffer;
    buffer.setData(read_all(GENERATED_DIR + "/icons/app.ico"));
    QImageReader reader(&buffer, "ICO");
    QCOMPARE(reader.imageCount(), 4);
    QList<QImage> images;
    do images.append(reader.read());
    while (reader.jumpToNextImage());
    QCOMPARE(images.size(), 4);
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {256, 256}};
    for (int i = 0; i < 4; ++i) QCOMPARE(images[i].size(), sizes[i]);
    const QImage art(GENERATED_DIR + "/icons/app_32.png");
    const QImage large(GENERATED_DIR + "/icons/app_256.png");
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) QCOMPARE(images[1].pixel(x, y), art.pixel(x, y));
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        if (images[3].pixel(x, y) != large.pixel(x, y)) QFAIL("256-pixel entry differs");
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        int red = 0, green = 0, blue = 0;
        for (const QRgb c : {art.pixel(2 * x, 2 * y), art.pixel(2 * x + 1, 2 * y),
                             art.pixel(2 * x, 2 * y + 1), art.pixel(2 * x + 1, 2 * y + 1)}) {
          red += qRed(c);
          green += qGreen(c);
          blue += qBlue(c);
        }
        // Within rounding of the block's mean: |4 * value - sum| <= 2.
        const QRgb small = images[0].pixel(x, y);
        QVERIFY(std::abs(4 * qRed(small) - red) <= 2);
        QVERIFY(std::abs(4 * qGreen(small) - green) <= 2);
        QVERIFY(std::abs(4 * qBlue(small) - blue) <= 2);
      }
    }
  }

  void windows_bitmap_matches_the_art() {
    const QByteArray bmp = read_all(GENERATED_DIR + "/icons/app.bmp");
    const BmpHeader h = bmp_header(bmp);
    QCOMPARE(h.bits, quint16(24));
    QCOMPARE(h.width, 32);
    QCOMPARE(h.height, 32);
    const QImage art(GENERATED_DIR + "/icons/app_32.png");
    const QImage from_bmp = QImage::fromData(bmp, "BMP");
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) QCOMPARE(from_bmp.pixel(x, y), art.pixel(x, y));
  }
};

QTEST_MAIN(ResFormatsTest)
#include "res_formats_test.moc"
