#pragma once
// A disc-image file offered to the burning layer as its only burner, a DVD burner holding a
// blank disc (ALBUMKIT_GRAVEURS = "stdio:<file>"): the file is made empty, and the variable is
// put back as it was when the object goes.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>

namespace album::test {

class GraveurImage {
public:
    explicit GraveurImage(QString chemin)
        : chemin_(std::move(chemin)), ancien_(qgetenv("ALBUMKIT_GRAVEURS")) {
        QFile f(chemin_);
        cree_ = f.open(QIODevice::WriteOnly);
        qputenv("ALBUMKIT_GRAVEURS", ("stdio:" + chemin_).toLocal8Bit());
    }
    ~GraveurImage() { qputenv("ALBUMKIT_GRAVEURS", ancien_); }
    GraveurImage(const GraveurImage &) = delete;
    GraveurImage &operator=(const GraveurImage &) = delete;

    const QString &chemin() const { return chemin_; }
    // Whether the empty file could be made.
    bool cree() const { return cree_; }

private:
    QString chemin_;
    QByteArray ancien_;
    bool cree_ = false;
};

} // namespace album::test
