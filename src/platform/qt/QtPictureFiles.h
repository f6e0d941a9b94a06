#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>

// One picture file: its size read from the header when opened; its pixels decoded on the
// backend's worker thread, or on the UI thread when they are needed before the worker got to
// them. Only the decoded QImage crosses threads; the platform's image objects stay on the UI
// thread.
class QtPictureFile {
  public:
    struct Decode;
    QtPictureFile(QSize size, std::shared_ptr<Decode> decode);

    QSize Size() const { return size_; }
    // Premultiplied ARGB; a null image when the file no longer decodes.
    const QImage& Pixels() const;
    // The picture laid on black and made opaque; a picture without alpha is its own.
    const QImage& Opaque() const;

  private:
    // As decoded: premultiplied with alpha, RGB32 without.
    const QImage& Decoded() const;

    QSize size_;
    std::shared_ptr<Decode> decode_;
    mutable std::optional<QImage> pixels_;
    mutable std::optional<QImage> opaque_;
};

// The picture files the program opened, by path. Controls load every state picture when they are
// made, and many controls share the same files; the main window draws its background and frame
// at each paint. So a file is read once, and its decoding runs on the worker beside the rest of
// the start. Used on the UI thread only; the worker must outlive it.
class QtPictureFiles {
  public:
    explicit QtPictureFiles(QThreadPool& worker) : worker_(worker) {}

    // Nothing when the file is missing or holds no PNG or BMP. A file changed on disk since it
    // was opened is opened afresh.
    std::shared_ptr<const QtPictureFile> Open(const QString& path);

  private:
    struct Entry {
        QDateTime modified;
        qint64 bytes = 0;
        std::shared_ptr<const QtPictureFile> file;
    };
    QHash<QString, Entry> files_;
    QThreadPool& worker_;
};
