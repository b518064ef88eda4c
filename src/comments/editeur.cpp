/*
 * Runs a rich-text box for comments: it filters what is pasted or dropped, serves the cut, copy,
 * paste and font buttons, and tracks whether the user changed the text. `BoiteTexte` tries RTF
 * first, then plain text, and checks the size bounds before inserting either. `EditeurTexte` keeps
 * cut or copied text in a hidden second box, which reaches the system clipboard when its paste
 * button is pressed. A change sets `textemodif` only while `saisietexte` is true, so loads run
 * inside `sansModif`, which turns that flag off.
 */
#include "comments/editeur.h"

#include "comments/police.h"
#include "platform/base/erreurs.h"
#include "platform/dialogues/dialogues.h"
#include "platform/dialogues/terminer.h"
#include "platform/fichiers/fichiers.h"
#include "platform/texte/bornes.h"
#include "platform/texte/rtf.h"

#include <QApplication>
#include <QClipboard>
#include <QLoggingCategory>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

namespace album::comments {

namespace {

Q_LOGGING_CATEGORY(lc, ALBUM_CATEGORY)

// The names word processors give RTF on the clipboard and in a drag.
const QString MimeRtf = QStringLiteral("text/rtf");
const QString MimeRtfApp = QStringLiteral("application/rtf");

} // namespace

// The first format present wins, even if its data is empty; a null source gives an empty result.
QByteArray rtfDe(const QMimeData *source) {
    if (!source)
        return {};
    for (const QString &f : {MimeRtf, MimeRtfApp})
        if (source->hasFormat(f))
            return source->data(f);
    return {};
}

bool BoiteTexte::canInsertFromMimeData(const QMimeData *source) const {
    return !rtfDe(source).isEmpty() || (source && source->hasText());
}

// What comes from another program is outside input: past the bounds it is not pasted.
void BoiteTexte::insertFromMimeData(const QMimeData *source) {
    const auto refuser = [] {
        Beep();
        MsgBox(QStringLiteral("Le texte à coller est trop grand.\r") + rtf::bornes(), vbExclamation,
               QStringLiteral("COLLER"));
    };
    const QByteArray rtf = rtfDe(source);
    if (!rtf.isEmpty()) {
        try {
            // Called only for its check; the parsed result is dropped. Text past the bounds ends
            // the paste with a message, while RTF that cannot be read falls through to the plain
            // text below.
            rtf::lireBorne(rtf);
            setSelRTF(rtf);
            return;
        } catch (const rtf::TexteTropGrand &) {
            refuser();
            return;
        } catch (const Erreur &e) {
            qCInfo(lc) << "RTF collé illisible, texte seul" << e.description();
        }
    }
    if (source && source->hasText()) {
        // This document serves only to measure the text against the same bounds as RTF. CR LF is
        // reduced first because the split cuts at each CR and each LF: "a\r\nb" must count as two
        // paragraphs, not three with an empty one between.
        rtf::DocumentRtf lignes;
        QString texte = source->text();
        texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        for (const QString &l : texte.split(QRegularExpression(QStringLiteral("[\r\n]"))))
            lignes.paragraphes.push_back({{{l, {}}}, {}});
        try {
            rtf::verifierBornes(lignes);
        } catch (const rtf::TexteTropGrand &) {
            refuser();
            return;
        }
        // Inserting through the cursor replaces the selection and keeps the format at the caret.
        // `textCursor()` returns a copy, so it is set back for the caret to follow.
        QTextCursor c = textCursor();
        c.insertText(source->text());
        setTextCursor(c);
    }
}

// Adds RTF under both names to what the base class supplies, so `rtfDe` finds it on a paste back.
// The caller owns the returned object.
QMimeData *BoiteTexte::createMimeDataFromSelection() const {
    QMimeData *m = TexteRiche::createMimeDataFromSelection();
    const QByteArray rtf = SelRTF();
    m->setData(MimeRtf, rtf);
    m->setData(MimeRtfApp, rtf);
    return m;
}

// The controls stay the property of the window; only their pointers are copied. Paste stays
// disabled until a cut or copy fills the buffer.
EditeurTexte::EditeurTexte(QWidget *fenetre, const Controles &c)
    : QObject(fenetre), fenetre_(fenetre), c_(c) {
    c_.T_clpbd->hide();
    c_.B_coller->setEnabled(false);
    c_.B_copier->setEnabled(false);
    c_.B_couper->setEnabled(false);
    connect(c_.B_couper, &QPushButton::clicked, this, fin::garde([this] { B_couper_Click(); }));
    connect(c_.B_copier, &QPushButton::clicked, this, fin::garde([this] { B_copier_Click(); }));
    connect(c_.B_coller, &QPushButton::clicked, this, fin::garde([this] { B_coller_Click(); }));
    connect(c_.B_police, &QPushButton::clicked, this, fin::garde([this] { B_police_Click(); }));
    TexteRiche *t = c_.T_texte;
    connect(t, &TexteRiche::Change, this, [this] { T_texte_Change(); });
    connect(t, &TexteRiche::Click, this, fin::garde([this] { T_texte_Click(); }));
    connect(t, &TexteRiche::GotFocus, this, [this] { T_texte_GotFocus(); });
    connect(t, &TexteRiche::LostFocus, this, [this] { T_texte_LostFocus(); });
    connect(t, &TexteRiche::SelChange, this, [this] { T_texte_SelChange(); });
}

// Works on a read-only box too, since copying changes nothing there.
void EditeurTexte::B_copier_Click() {
    if (!enService())
        return;
    c_.T_clpbd->setTextRTF(c_.T_texte->SelRTF());
    c_.B_coller->setEnabled(true);
}

void EditeurTexte::B_couper_Click() {
    if (!enService() || c_.T_texte->Locked())
        return;
    c_.T_clpbd->setTextRTF(c_.T_texte->SelRTF());
    c_.T_texte->setSelText(QString());
    c_.B_coller->setEnabled(true);
    // Set directly, because clicking the button can take the focus from the box and
    // `T_texte_Change` would then ignore the removal.
    textemodif = true;
}

// The buffer goes through the system clipboard as RTF, as it always did; what is inserted is
// what was put there, formatting included.
void EditeurTexte::B_coller_Click() {
    if (!enService() || c_.T_texte->Locked() || c_.T_clpbd->document()->isEmpty())
        return;
    // The button may have taken the focus; without this the insertion would not count as an edit.
    saisietexte = true;
    const QByteArray rtf = c_.T_clpbd->TextRTF();
    auto *m = new QMimeData;
    m->setData(MimeRtf, rtf);
    m->setData(MimeRtfApp, rtf);
    m->setText(c_.T_clpbd->Text());
    // The clipboard takes ownership of `m`, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(m);
    QByteArray colle = rtfDe(QApplication::clipboard()->mimeData());
    // If the clipboard gives no RTF back, the buffer's own copy is inserted.
    if (colle.isEmpty())
        colle = rtf;
    c_.T_texte->setSelRTF(colle);
}

void EditeurTexte::B_police_Click() {
    if (enService() && !c_.T_texte->Locked())
        police();
}

void EditeurTexte::police() {
    TexteRiche *t = c_.T_texte;
    ChoixPolice initial;
    // An attribute for which the selection reports no value opens as black or switched off.
    initial.couleur = t->SelColor().value_or(QColor(0, 0, 0));
    initial.gras = t->SelBold().value_or(false);
    initial.italique = t->SelItalic().value_or(false);
    initial.souligne = t->SelUnderline().value_or(false);
    initial.barre = t->SelStrikeThru().value_or(false);
    const std::optional<ChoixPolice> choix = choisirpolice(fenetre_, initial);
    if (!choix)
        return;
    // Set after the dialog, which takes the focus, and before the changes, so that they count as
    // an edit.
    saisietexte = true;
    t->setSelColor(choix->couleur);
    t->setSelBold(choix->gras);
    t->setSelItalic(choix->italique);
    t->setSelStrikeThru(choix->barre);
    t->setSelUnderline(choix->souligne);
    t->setSelFontName(QStringLiteral("Arial"));
    t->setSelFontSize(10);
    if (apresPolice)
        apresPolice();
    t->setFocus();
}

void EditeurTexte::T_texte_Change() {
    if (saisietexte)
        textemodif = true;
}

void EditeurTexte::T_texte_Click() {
    if (!c_.T_texte->Locked())
        return;
    Beep();
    MsgBox(QStringLiteral("Une photo doit être sélectionnée"), vbExclamation,
           QStringLiteral("SELECTION PHOTO"));
}

void EditeurTexte::T_texte_GotFocus() {
    saisietexte = true;
}

void EditeurTexte::T_texte_LostFocus() {
    saisietexte = false;
}

void EditeurTexte::T_texte_SelChange() {
    // Out of service, the two buttons keep the state they had.
    if (!enService())
        return;
    const bool choisi = c_.T_texte->SelLength() > 0;
    c_.B_copier->setEnabled(choisi);
    c_.B_couper->setEnabled(choisi);
}

// The old value is put back even when `f` throws, as a failed load can, and nested calls restore
// correctly. Changes raised after `f` returns are judged by the restored flag.
void EditeurTexte::sansModif(const std::function<void()> &f) {
    const bool avant = saisietexte;
    saisietexte = false;
    try {
        f();
    } catch (...) {
        saisietexte = avant;
        throw;
    }
    saisietexte = avant;
}

// The font goes to the text as it is read (not through a selection of the whole text
// afterwards), so that a text of some megabytes is laid out once, between paints.
void EditeurTexte::charger(const QString &chemin) {
    sansModif(
        [this, &chemin] { c_.T_texte->LoadFileEnPolice(chemin, QStringLiteral("Arial"), 10); });
}

// Only these exact strings count: two blanks or a lone LF are not empty.
bool EditeurTexte::textevide(const QString &texte) {
    return texte.isEmpty() || texte == QLatin1String(" ") || texte == QLatin1String("\r") ||
           texte == QLatin1String("\r\n");
}

// Read by the RTF reader alone (no text document is built): lists of a thousand comments
// compare two thousand files.
QString EditeurTexte::raison(const Erreur &e) {
    if (rtf::tropGrand(e))
        return QStringLiteral("Texte trop grand : ") + rtf::bornes();
    return e.description();
}

// CR LF goes between paragraphs, not after the last: "a" and "b" give "a\r\nb", and a single empty
// paragraph gives an empty string. The separator must stay that of the box's own text, or equal
// texts would compare as different.
QString EditeurTexte::textebrut(const QString &chemin) {
    const rtf::DocumentRtf d = lireFichierRtf(chemin);
    QStringList lignes;
    lignes.reserve(d.paragraphes.size());
    for (const rtf::Paragraphe &p : d.paragraphes) {
        QString l;
        for (const rtf::Segment &s : p.segments)
            l += s.texte;
        lignes << l;
    }
    return lignes.join(QStringLiteral("\r\n"));
}

} // namespace album::comments
