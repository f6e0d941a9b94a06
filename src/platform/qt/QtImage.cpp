/*
 * Wraps a QImage, or file_, whose pixels are loaded into image_ on first use. ImageOf turns any
 * Image into a QImage.
 */
#include "platform/qt/QtImage.h"

#include <QPainter>

#include <utility>

QtImage::QtImage(QImage image)
    : image_(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)) {}

Size QtImage::GetSize() const {
    if (file_)
        return {file_->Size().width(), file_->Size().height()};
    return {image_.width(), image_.height()};
}

const QImage& QtImage::Pixels() const {
    // A const call fills the cache here, and only while image_ is still null.
    if (file_ && image_.isNull())
        image_ = file_->Pixels();
    return image_;
}

QImage& QtImage::Pixels() {
    // Loads through the const overload first, then hands out the now filled image_.
    std::as_const(*this).Pixels();
    return image_;
}

std::vector<uint32_t> QtImage::ReadRgb() const {
    const QImage plain = Pixels().convertToFormat(QImage::Format_ARGB32);
    std::vector<uint32_t> rgb;
    rgb.reserve(size_t(plain.width()) * size_t(plain.height()));
    for (int y = 0; y < plain.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        for (int x = 0; x < plain.width(); ++x) {
            // Masking off alpha leaves 0x00RRGGBB.
            rgb.push_back(row[x] & 0xFFFFFFu);
        }
    }
    return rgb;
}

const QImage& QtImage::Opaque() const {
    if (file_)
        return file_->Opaque();
    if (!opaque_) {
        // Painting over black flattens any transparency, and the result is cached in opaque_.
        QImage opaque(image_.size(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, image_);
        painter.end();
        opaque_ = std::move(opaque);
    }
    return *opaque_;
}

QImage ImageOf(const Image& image) {
    if (const auto* own = dynamic_cast<const QtImage*>(&image)) {
        return own->Pixels();
    }
    const Size size = image.GetSize();
    const std::vector<uint32_t> rgb = image.ReadRgb();
    // Empty sizes are rejected, as is a pixel count that differs from width times height.
    if (size.width <= 0 || size.height <= 0 ||
        rgb.size() != size_t(size.width) * size_t(size.height)) {
        return {};
    }
    QImage copy(size.width, size.height, QImage::Format_RGB32);
    for (int y = 0; y < size.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(copy.scanLine(y));
        for (int x = 0; x < size.width; ++x) {
            // Each copied pixel gets full alpha.
            row[x] = 0xFF000000u | rgb[size_t(y) * size_t(size.width) + size_t(x)];
        }
    }
    return copy;
}
