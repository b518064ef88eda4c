// Laying out the described image with libisofs: the iso_image tree is built from the
// description, and the burn source libisofs makes from it gives the image's byte size before
// any byte is produced (or, for ecrireImage, produces them). libisofs is called through its
// table (graveur_isofs.h), opened on first use.
#include "platform/graveur/graveur.h"
#include "platform/graveur/graveur_interne.h"
#include "platform/graveur/graveur_isofs.h"

#include <QFile>
#include <QLoggingCategory>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

namespace album::graveur {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

using interne::Isofs;

// libisofs's functions; when it cannot be opened (not installed), the layout fails with the
// reason, as the window tells any failure to lay the image out.
const Isofs &iso() {
    if (const Isofs *f = interne::isofs())
        return *f;
    throw Erreur(TypeErreur::PeripheriqueIndispo, interne::absenceIsofs());
}

QString messageIso(const Isofs &f, int code) {
    const char *texte = f.iso_error_to_msg(code);
    return texte ? QString::fromUtf8(texte) : QStringLiteral("libisofs %1").arg(code);
}

[[noreturn]] void echec(const Isofs &f, int code, const char *etape) {
    throw Erreur(typeErreurIso(code),
                 QStringLiteral("%1: %2").arg(QLatin1String(etape), messageIso(f, code)));
}

// libisofs is set up once per process. Names are handed over in UTF-8 whatever the locale
// the program runs in, so that accented names reach the Joliet and Rock Ridge trees intact.
void initialiser(const Isofs &f) {
    static std::once_flag fait;
    std::call_once(fait, [&f] {
        const int r = f.iso_init();
        if (r < 0)
            echec(f, r, "iso_init");
        f.iso_set_local_charset(const_cast<char *>("UTF-8"), 0);
        // Failures come back as codes, told in the log here; nothing goes to the terminal.
        f.iso_set_msgs_severities(const_cast<char *>("NEVER"), const_cast<char *>("NEVER"),
                                  const_cast<char *>("libisofs: "));
    });
}

// Held only once libisofs is open (`f`, set with `p`).
struct ImageIso {
    const Isofs *f = nullptr;
    IsoImage *p = nullptr;
    ~ImageIso() {
        if (p)
            f->iso_image_unref(p);
    }
};

struct OptionsIso {
    const Isofs *f = nullptr;
    IsoWriteOpts *p = nullptr;
    ~OptionsIso() {
        if (p)
            f->iso_write_opts_free(p);
    }
};

// The burn source is libisofs's (refcount 1): cancelling stops its writer thread, free_data
// joins it and releases the laid-out image.
struct SourceIso {
    burn_source *p = nullptr;
    ~SourceIso() {
        if (!p)
            return;
        p->cancel(p);
        p->free_data(p);
        std::free(p);
    }
};

// Failures leave the entry off; their host paths go to `omis`.
void ajouterNoeuds(const Isofs &f, IsoImage *image, IsoDir *dossier, const NoeudImage &noeud,
                   QStringList &omis) {
    for (const auto &e : noeud.enfants) {
        const QByteArray nom = e->nom.toUtf8();
        if (e->dossier) {
            IsoDir *sous = nullptr;
            const int r = f.iso_tree_add_new_dir(dossier, nom.constData(), &sous);
            if (r < 0) {
                qCWarning(lc) << "dossier" << e->nom << "laissé de côté:" << messageIso(f, r);
                continue;
            }
            ajouterNoeuds(f, image, sous, *e, omis);
        } else {
            const QByteArray source = QFile::encodeName(e->source);
            const int r = f.iso_tree_add_new_node(image, dossier, nom.constData(),
                                                  source.constData(), nullptr);
            if (r < 0) {
                qCWarning(lc) << "fichier" << e->source << "laissé de côté:" << messageIso(f, r);
                omis << e->source;
            }
        }
    }
}

// The source of the image described: ISO 9660 level 3, Rock Ridge, Joliet as asked.
// `mesureSeule` announces that the source is only asked its size, so that libisofs starts no
// writer thread.
void creerSource(const NoeudImage &racine, const QString &volume, bool joliet, bool mesureSeule,
                 ImageIso &image, SourceIso &source, QStringList &omis) {
    const Isofs &f = iso();
    initialiser(f);
    const QByteArray id = volume.isEmpty() ? QByteArrayLiteral("CDROM") : volume.left(32).toUtf8();
    image.f = &f;
    int r = f.iso_image_new(id.constData(), &image.p);
    if (r < 0)
        echec(f, r, "iso_image_new");
    // The files' ACLs and extended attributes stay on this machine: a disc made for everyone
    // carries neither permissions of this system nor what programs noted on the files
    // (`user.xdg.origin.url`: where a photo was downloaded from).
    f.iso_image_set_ignore_aclea(image.p, 1 | 2);
    ajouterNoeuds(f, image.p, f.iso_image_get_root(image.p), racine, omis);

    OptionsIso options{&f};
    r = f.iso_write_opts_new(&options.p, 0);
    if (r < 0)
        echec(f, r, "iso_write_opts_new");
    f.iso_write_opts_set_iso_level(options.p, 3);
    f.iso_write_opts_set_rockridge(options.p, 1);
    f.iso_write_opts_set_joliet(options.p, joliet ? 1 : 0);
    f.iso_write_opts_set_will_cancel(options.p, mesureSeule ? 1 : 0);
    // What a reader of another machine needs, as `mkisofs -r` gives it: everything readable
    // by everyone, nothing writable, owned by root.
    f.iso_write_opts_set_replace_mode(options.p, 2, 2, 2, 2);
    f.iso_write_opts_set_default_dir_mode(options.p, 0555);
    f.iso_write_opts_set_default_file_mode(options.p, 0444);
    f.iso_write_opts_set_default_uid(options.p, 0);
    f.iso_write_opts_set_default_gid(options.p, 0);
    // The session's MD5 and each file's go on the disc, so that any reader can check it; they
    // take part in the size. The session's, in the image's last block, is also what the
    // read-back after a burn is compared with. (Whether a file changed while it was read is
    // told by its size and date, graveur_libburn.cpp: libisofs's own check would read every
    // photo twice.)
    f.iso_write_opts_set_record_md5(options.p, 1, 1);
    // Readers find where the checksums are through an extended attribute of the root.
    f.iso_write_opts_set_aaip(options.p, 1);
    // The label as written ("FAMILLE 1.02"), not reduced to ISO 9660's upper case set.
    f.iso_write_opts_set_relaxed_vol_atts(options.p, 1);
    r = f.iso_image_create_burn_source(image.p, options.p, &source.p);
    if (r < 0) {
        source.p = nullptr;
        echec(f, r, "iso_image_create_burn_source");
    }
}

} // namespace

TypeErreur typeErreurIso(int code) {
    switch (static_cast<unsigned int>(code)) {
    case ISO_FILE_DOESNT_EXIST:
        return TypeErreur::FichierIntrouvable;
    case ISO_FILE_ACCESS_DENIED:
        return TypeErreur::PermissionRefusee;
    case ISO_NODE_NAME_NOT_UNIQUE:
        return TypeErreur::FichierExiste;
    case ISO_FILE_IS_DIR:
        return TypeErreur::AccesChemin;
    case ISO_RR_NAME_TOO_LONG:
    case ISO_WRONG_ARG_VALUE:
        return TypeErreur::NomFichierIncorrect;
    case ISO_FILE_READ_ERROR:
    case ISO_FILE_ERROR:
        return TypeErreur::PeripheriqueIndispo;
    default:
        return TypeErreur::Autre;
    }
}

namespace interne {

void *sourceImage(const NoeudImage &racine, const QString &volume, bool joliet, QStringList &omis) {
    ImageIso image;
    SourceIso source;
    creerSource(racine, volume, joliet, false, image, source, omis);
    return std::exchange(source.p, nullptr);
}

} // namespace interne

void Graveur::Prepare() {
    ImageIso image;
    SourceIso source;
    QStringList omis;
    creerSource(racine_, VolumeId, JolietFS, true, image, source, omis);
    for (const QString &f : omis)
        refuser(f);
    blocs_ = blocsImage(static_cast<qint64>(source.p->get_size(source.p)));
}

qint64 Graveur::ecrireImage(const QString &fichierIso) {
    ImageIso image;
    SourceIso source;
    QStringList omis;
    creerSource(racine_, VolumeId, JolietFS, false, image, source, omis);
    for (const QString &f : omis)
        refuser(f);
    const qint64 attendu = static_cast<qint64>(source.p->get_size(source.p));
    QFile sortie(fichierIso);
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Erreur(TypeErreur::PermissionRefusee,
                     fichierIso + QStringLiteral(": ") + sortie.errorString());
    // The source delivers whole blocks, one read at a time, until it answers 0 at the end.
    QByteArray bloc(static_cast<qsizetype>(octetsBloc), '\0');
    auto *tampon = reinterpret_cast<unsigned char *>(bloc.data());
    qint64 ecrits = 0;
    for (;;) {
        const int n = source.p->read ? source.p->read(source.p, tampon, int(octetsBloc))
                                     : source.p->read_xt(source.p, tampon, int(octetsBloc));
        if (n < 0)
            throw Erreur(TypeErreur::PeripheriqueIndispo,
                         fichierIso + QStringLiteral(": lecture de l'image"));
        if (n == 0)
            break;
        if (sortie.write(bloc.constData(), n) != n)
            throw Erreur(TypeErreur::DisquePlein,
                         fichierIso + QStringLiteral(": ") + sortie.errorString());
        ecrits += n;
    }
    sortie.close();
    if (ecrits != attendu)
        throw Erreur(
            TypeErreur::Autre,
            QStringLiteral("%1: %2 octets écrits sur %3").arg(fichierIso).arg(ecrits).arg(attendu));
    blocs_ = blocsImage(ecrits);
    return ecrits;
}

} // namespace album::graveur

// --- Reading a disc back: its session's checksum, its root ----------------------------------

namespace album::graveur {

QByteArray interne::md5Session(const char *bloc, qint64 position) {
    const Isofs *f = interne::isofs();
    if (!f)
        return {};
    char copie[2048];
    std::memcpy(copie, bloc, sizeof copie);
    int type = 0;
    uint32_t pos = 0, debut = 0, taille = 0, suivant = 0;
    char md5[16];
    const int r = f->iso_util_decode_md5_tag(copie, &type, &pos, &debut, &taille, &suivant, md5, 1);
    if (r != 1 || type != 1 || qint64(pos) != position || debut != 0 || qint64(taille) != position)
        return {};
    return QByteArray(md5, sizeof md5);
}

namespace {

int ouvertureLecture(IsoDataSource *) {
    return 1;
}

int lectureBloc(IsoDataSource *source, uint32_t bloc, uint8_t *tampon) {
    const auto &lire = *static_cast<const interne::LectureBloc *>(source->data);
    return lire(bloc, reinterpret_cast<char *>(tampon)) ? 1 : int(ISO_DATA_SOURCE_MISHAP);
}

void liberationLecture(IsoDataSource *) {}

} // namespace

std::optional<std::vector<RacineDisque::Entree>> interne::lireRacine(const LectureBloc &lire,
                                                                     quint32 debut) {
    const Isofs *f = interne::isofs();
    if (!f) {
        qCWarning(lc) << "racine du disque non lue:" << interne::absenceIsofs();
        return std::nullopt;
    }
    initialiser(*f);
    // The source stays here; the image takes a reference of its own and gives it back when
    // it is released, before the source goes (hence the order of the two).
    IsoDataSource source{};
    source.refcount = 1;
    source.open = ouvertureLecture;
    source.close = ouvertureLecture;
    source.read_block = lectureBloc;
    source.free_data = liberationLecture;
    source.data = const_cast<LectureBloc *>(&lire);
    ImageIso image{f};
    if (f->iso_image_new("", &image.p) < 0)
        return std::nullopt;
    IsoReadOpts *options = nullptr;
    if (f->iso_read_opts_new(&options, 0) < 0)
        return std::nullopt;
    f->iso_read_opts_set_start_block(options, debut);
    // Only the names are wanted: the checksums and attributes are not read.
    f->iso_read_opts_set_no_md5(options, 1);
    f->iso_read_opts_set_no_aaip(options, 1);
    const int r = f->iso_image_import(image.p, &source, options, nullptr);
    f->iso_read_opts_free(options);
    if (r < 0) {
        qCInfo(lc) << "racine du disque illisible:" << messageIso(*f, r);
        return std::nullopt;
    }
    std::vector<RacineDisque::Entree> entrees;
    IsoDirIter *it = nullptr;
    if (f->iso_dir_get_children(f->iso_image_get_root(image.p), &it) != 1)
        return std::nullopt;
    IsoNode *noeud = nullptr;
    while (f->iso_dir_iter_next(it, &noeud) == 1)
        entrees.push_back({QString::fromUtf8(f->iso_node_get_name(noeud)),
                           f->iso_node_get_type(noeud) == LIBISO_DIR});
    f->iso_dir_iter_free(it);
    return entrees;
}

} // namespace album::graveur
