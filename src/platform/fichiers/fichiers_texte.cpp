// Open files (Line Input, Print, file numbers) and whole-file reads and writes.
#include "platform/base/texte1252.h"
#include "platform/fichiers/fichiers.h"
#include "platform/fichiers/fichiers_interne.h"

#include <QFile>
#include <QLoggingCategory>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace album::fichiers {

using namespace interne;

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// ---- Open files -----------------------------------------------------------------------------

constexpr qsizetype tailleTampon = 64 * 1024;

std::map<int, std::unique_ptr<Fichier>> &tableFichiers() {
    static std::map<int, std::unique_ptr<Fichier>> table;
    return table;
}

Fichier &fichierNumero(int numero) {
    auto &t = tableFichiers();
    const auto it = t.find(numero);
    if (it == t.end())
        echec(TypeErreur::NomFichierIncorrect, QStringLiteral("#%1").arg(numero));
    return *it->second;
}

} // namespace

// ---- Whole files ----------------------------------------------------------------------------

bool octetsEtrangers(const QString &nom) {
    return std::any_of(nom.begin(), nom.end(),
                       [](QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; });
}

QString nomAffichable(const QString &nom) {
    QString r = nom;
    for (QChar &c : r)
        if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
            c = QLatin1Char('?');
    return r;
}

int ouvrirDescripteur(const QString &cheminHote) {
    Resolu r;
    r.hote = cheminHote;
    return ouvrirLecture(r, cheminHote);
}

std::unique_ptr<QFile> ouvrirHote(const QString &cheminHote) {
    const int fd = ouvrirDescripteur(cheminHote);
    auto f = std::make_unique<QFile>();
    if (!f->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Erreur(TypeErreur::PermissionRefusee, cheminHote);
    }
    return f;
}

QByteArray lireOctets(const QString &chemin) {
    return lireHote(resoudre(chemin), chemin);
}

void ecrireOctets(const QString &chemin, const QByteArray &octets) {
    ecrireAtomique(chemin, octets);
}

QString lireTexte(const QString &chemin) {
    return texte1252::depuisOctets(lireOctets(chemin));
}

void ecrireTexte(const QString &chemin, const QString &texte) {
    ecrireAtomique(chemin, texte1252::versOctets(texte));
}

QStringList decouperLignes(const QString &texte) {
    QStringList lignes;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lignes.append(texte.mid(debut, i - debut));
        if (c == QLatin1Char('\r') && i + 1 < texte.size() && texte[i + 1] == QLatin1Char('\n'))
            ++i;
        debut = i + 1;
    }
    if (debut < texte.size())
        lignes.append(texte.mid(debut));
    return lignes;
}

QStringList lireLignes(const QString &chemin) {
    return decouperLignes(lireTexte(chemin));
}

void ecrireLignes(const QString &chemin, const QStringList &lignes) {
    QString texte;
    for (const QString &l : lignes)
        texte += l + QStringLiteral("\r\n");
    ecrireTexte(chemin, texte);
}

// ---- Open files -----------------------------------------------------------------------------

Fichier::Fichier(const QString &chemin, Mode mode) : chemin_(chemin), mode_(mode) {
    if (mode == Mode::Input) {
        const Resolu r = resoudre(chemin);
        hote_ = r.hote;
        contenu_ = lireHote(r, chemin);
        return;
    }
    const Resolu r = resoudreEcriture(chemin);
    hote_ = r.hote;
    struct stat st;
    // A read-only file is not rewritten (even by a user the host would let through), nor is
    // a folder, FIFO or socket written to (a FIFO would wait for a reader).
    if (statHote(r.hote, st) && (S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) ||
                                 S_ISSOCK(st.st_mode) || !(st.st_mode & S_IWUSR)))
        echec(TypeErreur::AccesChemin, chemin);
    const int drapeaux =
        O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Output ? O_TRUNC : O_APPEND);
    fd_ = ::open(natif(r.hote).constData(), drapeaux, 0666);
    if (fd_ < 0)
        echecErrno(errno, r, chemin);
    noterEntree(r.hote, true, DT_REG);
}

Fichier::~Fichier() {
    try {
        Close();
    } catch (const Erreur &e) {
        qCWarning(lc) << "fermeture de" << chemin_ << ":" << e.description();
    }
}

QString Fichier::LineInput() {
    if (mode_ != Mode::Input)
        echec(TypeErreur::AccesChemin, chemin_);
    if (pos_ >= contenu_.size())
        echec(TypeErreur::FinDeFichier, chemin_);
    qsizetype i = pos_;
    while (i < contenu_.size() && contenu_[i] != '\r' && contenu_[i] != '\n')
        ++i;
    const QString ligne = texte1252::depuisOctets(contenu_.mid(pos_, i - pos_));
    if (i < contenu_.size() && contenu_[i] == '\r' && i + 1 < contenu_.size() &&
        contenu_[i + 1] == '\n')
        ++i;
    pos_ = i + 1;
    return ligne;
}

bool Fichier::Eof() const {
    return mode_ != Mode::Input || pos_ >= contenu_.size();
}

void Fichier::Print(const QString &texte, bool finLigne) {
    if (mode_ == Mode::Input || fd_ < 0)
        echec(TypeErreur::AccesChemin, chemin_);
    contenu_ += texte1252::versOctets(texte);
    if (finLigne)
        contenu_ += "\r\n";
    if (contenu_.size() >= tailleTampon)
        vider();
}

void Fichier::vider() {
    Resolu r;
    r.hote = hote_;
    const QByteArray octets = std::exchange(contenu_, QByteArray());
    ecrireTout(fd_, octets.constData(), octets.size(), r, chemin_);
}

void Fichier::Close() {
    if (fd_ < 0) {
        contenu_.clear();
        return;
    }
    const int fd = fd_;
    struct Fermeture {
        int &fd;
        ~Fermeture() {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    } fermeture{fd_};
    vider();
    fd_ = -1;
    if (::close(fd) != 0) {
        Resolu r;
        r.hote = hote_;
        echecErrno(errno, r, chemin_);
    }
}

int FreeFile() {
    const auto &t = tableFichiers();
    int n = 1;
    while (t.count(n))
        ++n;
    return n;
}

void Open(const QString &chemin, Mode mode, int numero) {
    auto &t = tableFichiers();
    if (numero < 1 || numero > 511 || t.count(numero))
        echec(TypeErreur::NomFichierIncorrect, QStringLiteral("#%1").arg(numero));
    t[numero] = std::make_unique<Fichier>(chemin, mode);
}

QString LineInput(int numero) {
    return fichierNumero(numero).LineInput();
}

bool Eof(int numero) {
    return fichierNumero(numero).Eof();
}

void Print(int numero, const QString &texte, bool finLigne) {
    fichierNumero(numero).Print(texte, finLigne);
}

void Close(int numero) {
    auto &t = tableFichiers();
    const auto it = t.find(numero);
    if (it == t.end())
        return; // closing a number that is not open does nothing
    std::unique_ptr<Fichier> f = std::move(it->second);
    t.erase(it);
    f->Close();
}

void Close() {
    auto table = std::move(tableFichiers());
    tableFichiers().clear();
    std::optional<Erreur> premiere;
    for (auto &[numero, f] : table) {
        try {
            f->Close();
        } catch (const Erreur &e) {
            if (!premiere)
                premiere = e;
        }
    }
    if (premiere)
        throw *premiere;
}

} // namespace album::fichiers
