#include "platform/qt/QtPictureFiles.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <atomic>
#include <future>

namespace {

bool ReadsAsPicture(QImageReader& reader) {
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    return format == "png" || format == "bmp";
}

// Ready for drawing: premultiplied when the picture has alpha, RGB32 when not.
QImage DecodeFile(const QString& path) {
    QImageReader reader(path);
    QImage image = ReadsAsPicture(reader) ? reader.read() : QImage();
    if (image.isNull())
        return {};
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

} // namespace

// Whichever thread comes first decodes; the other waits for its result.
struct QtPictureFile::Decode {
    explicit Decode(QString file) : path(std::move(file)) {}
    void Run() {
        if (!taken.exchange(true))
            promise.set_value(DecodeFile(path));
    }
    const QString path;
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
    QImageReader reader(path);
    if (!ReadsAsPicture(reader))
        return nullptr;
    auto decode = std::make_shared<QtPictureFile::Decode>(path);
    QSize size = reader.size();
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
