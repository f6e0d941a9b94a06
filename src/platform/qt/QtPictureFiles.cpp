#include "platform/qt/QtPictureFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <atomic>
#include <cstdlib>
#include <future>
#include <limits>

namespace {

struct PictureHeader {
    QByteArray format; // "png" or "bmp"; empty for anything else
    QSize size;        // invalid when the header does not tell
};

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr int kHeaderBytes = 26;
// Where the sizes sit: the PNG's first chunk, the BMP's info header.
constexpr int kPngChunkType = 12, kPngWidth = 16, kPngHeight = 20;
constexpr int kBmpInfoSize = 14, kBmpWidth = 18, kBmpCoreHeight = 20, kBmpHeight = 22;
constexpr quint32 kBmpCoreInfoSize = 12, kBmpInfoMinSize = 40;

QSize BmpSize(const char* head) {
    const quint32 info = qFromLittleEndian<quint32>(head + kBmpInfoSize);
    if (info == kBmpCoreInfoSize) {
        return {qFromLittleEndian<quint16>(head + kBmpWidth),
                qFromLittleEndian<quint16>(head + kBmpCoreHeight)};
    }
    if (info >= kBmpInfoMinSize) {
        // A negative height is a picture stored top-down.
        const qint32 height = qFromLittleEndian<qint32>(head + kBmpHeight);
        return {qFromLittleEndian<qint32>(head + kBmpWidth),
                height == std::numeric_limits<qint32>::min() ? 0 : std::abs(height)};
    }
    return {};
}

// The format by the file's signature, whatever its name says, and the size from its header. A
// reader asked for either would first load every image plugin installed; only the two built-in
// formats are taken, and the UI thread opens a file for each state picture of each control.
PictureHeader ReadHeader(QFile& file) {
    const QByteArray head = file.peek(kHeaderBytes);
    PictureHeader header;
    if (head.startsWith(kPngSignature)) {
        header.format = "png";
        if (head.size() >= kPngHeight + 4 && head.mid(kPngChunkType, 4) == "IHDR") {
            header.size = {qFromBigEndian<qint32>(head.constData() + kPngWidth),
                           qFromBigEndian<qint32>(head.constData() + kPngHeight)};
        }
    } else if (head.startsWith("BM")) {
        header.format = "bmp";
        if (head.size() == kHeaderBytes) {
            header.size = BmpSize(head.constData());
        }
    }
    if (header.size.isEmpty()) {
        header.size = QSize();
    }
    return header;
}

// Ready for drawing: premultiplied when the picture has alpha, RGB32 when not. The format is
// the one the file's header gave when it was opened.
QImage DecodeFile(const QString& path, const QByteArray& format) {
    QImageReader reader(path, format);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

// Whichever thread comes first decodes; the other waits for its result.
struct QtPictureFile::Decode {
    Decode(QString file, QByteArray kind) : path(std::move(file)), format(std::move(kind)) {}
    void Run() {
        if (!taken.exchange(true))
            promise.set_value(DecodeFile(path, format));
    }
    const QString path;
    const QByteArray format;
    std::atomic<bool> taken{false};
    std::promise<QImage> promise;
    const std::shared_future<QImage> result = promise.get_future().share();
};

QtPictureFile::QtPictureFile(QSize size, std::shared_ptr<Decode> decode)
    : size_(size), decode_(std::move(decode)) {}

const QImage& QtPictureFile::Decoded() const {
    decode_->Run();
    return decode_->result.get();
}

const QImage& QtPictureFile::Pixels() const {
    const QImage& decoded = Decoded();
    if (decoded.isNull() || decoded.format() == QImage::Format_ARGB32_Premultiplied)
        return decoded;
    if (!pixels_)
        pixels_ = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return *pixels_;
}

const QImage& QtPictureFile::Opaque() const {
    const QImage& decoded = Decoded();
    if (!decoded.hasAlphaChannel())
        return decoded;
    if (!opaque_) {
        QImage opaque(decoded.size(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, decoded);
        painter.end();
        opaque_ = std::move(opaque);
    }
    return *opaque_;
}

std::shared_ptr<const QtPictureFile> QtPictureFiles::Open(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    const QDateTime modified = info.lastModified();
    const auto found = files_.constFind(path);
    if (found != files_.constEnd() && found->modified == modified && found->bytes == info.size())
        return found->file;
    QFile source(path);
    const PictureHeader header =
        source.open(QIODevice::ReadOnly) ? ReadHeader(source) : PictureHeader();
    if (header.format.isEmpty())
        return nullptr;
    auto decode = std::make_shared<QtPictureFile::Decode>(path, header.format);
    QSize size = header.size;
    // A decoder that cannot tell the size from the header decodes now.
    if (!size.isValid()) {
        decode->Run();
        size = decode->result.get().size();
        if (size.isEmpty())
            return nullptr;
    } else {
        worker_.start([decode] {
            decode->Run();
        });
    }
    auto file = std::make_shared<const QtPictureFile>(size, std::move(decode));
    files_.insert(path, {modified, info.size(), file});
    return file;
}
