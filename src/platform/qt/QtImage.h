#pragma once

#include "platform/Platform.h"
#include "platform/qt/QtPictureFiles.h"

#include <QImage>

#include <memory>
#include <optional>

// A picture held as a premultiplied ARGB QImage, ready for QPainter. One loaded from a file
// shares the file's pixels, decoded when first used.
class QtImage : public Image {
  public:
    explicit QtImage(QImage image);
    explicit QtImage(std::shared_ptr<const QtPictureFile> file) : file_(std::move(file)) {}

    Size GetSize() const override;
    std::vector<uint32_t> ReadRgb() const override;

    QImage& Pixels();
    const QImage& Pixels() const;
    // The picture laid on black and made opaque, as a bitmap copy shows it.
    const QImage& Opaque() const;
    // The picture was painted into: it is its own now, and the opaque copy is stale.
    void Changed() {
        file_.reset();
        opaque_.reset();
    }

  private:
    std::shared_ptr<const QtPictureFile> file_;
    mutable QImage image_;
    mutable std::optional<QImage> opaque_;
};

// The QImage of any Image: its own pixels for a QtImage, else rebuilt from ReadRgb.
QImage ImageOf(const Image& image);
