/*
 * Shows the program's message boxes. Each public function hands Affiche a beep, a kind, an icon
 * name and its buttons; Affiche beeps, runs a BoiteTache modally and returns the number its
 * pressed button passes to done. BoiteTache lays out a white text area, a grey band of buttons and
 * an optional footer, and all its texts share one width kept between largeurMinTexte and
 * largeurMaxTexte. Escape and the close box are refused, so only a button without an action ends
 * the box.
 */
#include "dialogs/MsgDlgV.h"

#include "plateforme/Plateforme.h"
#include "apparence/Apparence.h"
#include "apparence/Centrage.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace orvane {

namespace {

// Bounds, in pixels, of the width shared by the instruction, the content and the details.
constexpr int largeurMinTexte = 320;
constexpr int largeurMaxTexte = 470;

// "\r\r\n" and other line ends of the callers' texts: each CR or LF breaks the line once,
// so a CR before CR LF leaves an empty line between the paragraphs.
QString Lignes(QString texte)
{
    // CR LF must be replaced before lone CR, or each CR LF would break the line twice.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texte.replace(u'\r', u'\n');
    return texte;
}

QString NomIconePied(IconePied icone)
{
    switch (icone) {
    case IconePied::Avertissement: return QStringLiteral("avertissement");
    case IconePied::Question: return QStringLiteral("question");
    case IconePied::Erreur: return QStringLiteral("erreur");
    case IconePied::Information: return QStringLiteral("information");
    case IconePied::Bouclier: return QStringLiteral("bouclier");
    case IconePied::Aucune: break;
    }
    // Aucune, like any value outside the enum, gives an empty name, and the footer then has no
    // icon.
    return {};
}

struct Bouton {
    QString libelle;
    // What exec returns when this button is pressed; ignored for a button with an action.
    std::uint16_t resultat;
    bool parDefaut = false;
    std::function<void()> action = {}; // a button with an action runs it and leaves the box open
};

// The box, drawn by the program: a white area with the icon, the instruction and the
// content, the optional details, a grey band with the buttons and the optional footer.
// It cannot be cancelled: neither Escape nor a close box ends it, only its buttons.
class BoiteTache : public QDialog {
public:
    BoiteTache(QWidget* proprietaire, const QString& genre, const QString& icone, const std::vector<Bouton>& boutons,
               const QString& titre, const QString& instruction, const QString& contenu, const QString& details,
               bool detailsOuverts, const QString& pied, IconePied iconePied)
        : QDialog(proprietaire, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        setObjectName(QStringLiteral("MsgDlgV"));
        setProperty("genre", genre);
        setWindowTitle(titre);
        setModal(true);

        auto* principal = new QVBoxLayout(this);
        principal->setContentsMargins(0, 0, 0, 0);
        principal->setSpacing(0);
        // SetFixedSize makes the box follow its layout's size hint, so it shrinks and grows as the
        // details are hidden or shown.
        principal->setSizeConstraint(QLayout::SetFixedSize);

        auto* zone = new QFrame(this);
        zone->setObjectName(QStringLiteral("zoneMessage"));
        zone->setStyleSheet(QStringLiteral("#zoneMessage { background: white; }"));
        auto* zoneDisposition = new QHBoxLayout(zone);
        zoneDisposition->setContentsMargins(12, 12, 16, 14);
        zoneDisposition->setSpacing(12);
        auto* image = new QLabel(zone);
        image->setPixmap(Image(icone, QSize(32, 32)));
        image->setAlignment(Qt::AlignTop);
        zoneDisposition->addWidget(image, 0, Qt::AlignTop);

        auto* textes = new QVBoxLayout;
        textes->setSpacing(10);
        QFont policeInstruction = font();
        // 1.4 times the box's size: 9 points give 12.6.
        policeInstruction.setPointSizeF(policeInstruction.pointSizeF() * 1.4);
        auto* lInstruction = Texte(zone, QStringLiteral("lInstruction"), instruction);
        // Set before the width is measured below, so the instruction is measured in its larger
        // typeface.
        lInstruction->setFont(policeInstruction);
        lInstruction->setStyleSheet(QStringLiteral("color: #1c3f94;"));
        auto* lContenu = Texte(zone, QStringLiteral("lContenu"), Lignes(contenu));
        textes->addWidget(lInstruction);
        textes->addWidget(lContenu);
        if (!details.isEmpty()) {
            lDetails_ = Texte(zone, QStringLiteral("lDetails"), Lignes(details));
            detailsOuverts_ = detailsOuverts;
            // The details start hidden unless detailsOuverts is set. An empty details text adds
            // neither the label nor the toggle button.
            lDetails_->setVisible(detailsOuverts_);
            textes->addWidget(lDetails_);
        }
        // The widest line of any text, then clamped: 250 pixels become 320, and 600 become 470
        // with the labels wrapping.
        const int largeur = std::clamp(std::max({LargeurNaturelle(lInstruction), LargeurNaturelle(lContenu),
                                                 lDetails_ ? LargeurNaturelle(lDetails_) : 0}),
                                       largeurMinTexte, largeurMaxTexte);
        // Every label of the white area, details included, takes that width; only the icon keeps
        // its own.
        for (QLabel* texte : zone->findChildren<QLabel*>())
            if (texte != image)
                texte->setFixedWidth(largeur);
        zoneDisposition->addLayout(textes);
        principal->addWidget(zone);

        auto* bande = new QFrame(this);
        bande->setObjectName(QStringLiteral("bandeBoutons"));
        bande->setStyleSheet(QStringLiteral("#bandeBoutons { background: #f0f0f0; border-top: 1px solid #dfdfdf; }"));
        auto* bandeDisposition = new QHBoxLayout(bande);
        bandeDisposition->setContentsMargins(12, 10, 12, 10);
        bandeDisposition->setSpacing(8);
        if (lDetails_) {
            bDetails_ = new QPushButton(bande);
            bDetails_->setObjectName(QStringLiteral("bDetails"));
            bDetails_->setFlat(true);
            // Not auto-default, so Enter never toggles the details.
            bDetails_->setAutoDefault(false);
            MajDetails();
            // Each click flips the state, shows or hides the label and renames the button.
            connect(bDetails_, &QPushButton::clicked, this, [this] {
                detailsOuverts_ = !detailsOuverts_;
                lDetails_->setVisible(detailsOuverts_);
                MajDetails();
            });
            bandeDisposition->addWidget(bDetails_);
        }
        bandeDisposition->addStretch();
        for (const Bouton& b : boutons) {
            auto* bouton = new QPushButton(b.libelle, bande);
            bouton->setMinimumWidth(75);
            if (b.action) {
                bouton->setObjectName(QStringLiteral("bAction"));
                // An action button never ends the box, and Enter does not press it. Its result of
                // 0 is never returned.
                bouton->setAutoDefault(false);
                connect(bouton, &QPushButton::clicked, this, b.action);
            } else {
                const std::uint16_t resultat = b.resultat;
                // done ends exec with this button's number.
                connect(bouton, &QPushButton::clicked, this, [this, resultat] { done(resultat); });
            }
            if (b.parDefaut) {
                bouton->setDefault(true);
                // If several buttons are marked, the last one is the one given focus on show.
                boutonParDefaut_ = bouton;
            }
            bandeDisposition->addWidget(bouton);
        }
        principal->addWidget(bande);

        // The footer band and its icon appear only for a non-empty footer text.
        if (!pied.isEmpty()) {
            auto* zonePied = new QFrame(this);
            zonePied->setObjectName(QStringLiteral("piedMessage"));
            zonePied->setStyleSheet(
                QStringLiteral("#piedMessage { background: #f0f0f0; border-top: 1px solid #dfdfdf; }"));
            auto* piedDisposition = new QHBoxLayout(zonePied);
            piedDisposition->setContentsMargins(12, 8, 12, 8);
            piedDisposition->setSpacing(6);
            const QString nomIcone = NomIconePied(iconePied);
            if (!nomIcone.isEmpty()) {
                auto* iconeP = new QLabel(zonePied);
                iconeP->setObjectName(QStringLiteral("iconePied"));
                iconeP->setPixmap(Image(nomIcone, QSize(16, 16)));
                piedDisposition->addWidget(iconeP, 0, Qt::AlignTop);
            }
            auto* lPied = Texte(zonePied, QStringLiteral("lPied"), Lignes(pied));
            piedDisposition->addWidget(lPied, 1);
            principal->addWidget(zonePied);
        }
    }

protected:
    void reject() override { } // no cancelling: the user must press a button
    void closeEvent(QCloseEvent* evenement) override { evenement->ignore(); }

    void showEvent(QShowEvent* evenement) override
    {
        QDialog::showEvent(evenement);
        // Centred on the screen, not on the owner.
        CentreSurEcran(*this);
        // Focus goes to the marked button so Enter presses it. A box with none marked leaves the
        // focus to Qt.
        if (boutonParDefaut_)
            boutonParDefaut_->setFocus();
    }

private:
    static QLabel* Texte(QWidget* parent, const QString& nom, const QString& texte)
    {
        auto* libelle = new QLabel(texte, parent);
        libelle->setObjectName(nom);
        // Plain text, so the callers' text is never read as markup. It wraps to the fixed width
        // and can be selected with the mouse, not edited.
        libelle->setTextFormat(Qt::PlainText);
        libelle->setWordWrap(true);
        libelle->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return libelle;
    }

    static int LargeurNaturelle(const QLabel* libelle)
    {
        int largeur = 0;
        for (const QString& ligne : libelle->text().split(u'\n'))
            largeur = std::max(largeur, libelle->fontMetrics().horizontalAdvance(ligne));
        return largeur + 2;
    }

    void MajDetails()
    {
        // "Réduire" while the details show, "Détails" while they are hidden.
        bDetails_->setText(detailsOuverts_ ? QStringLiteral("Réduire") : QStringLiteral("Détails"));
    }

    QLabel* lDetails_ = nullptr;
    bool detailsOuverts_ = false;
    QPushButton* bDetails_ = nullptr;
    QPushButton* boutonParDefaut_ = nullptr;
};

std::uint16_t Affiche(QWidget* proprietaire, Bip bip, const QString& genre, const QString& icone,
                      const std::vector<Bouton>& boutons, const QString& titre, const QString& instruction,
                      const QString& contenu, const QString& details, bool detailsOuverts, const QString& pied,
                      IconePied iconePied)
{
    // The beep sounds before the box is built and shown.
    plateforme().JoueBip(bip);
    BoiteTache boite(proprietaire, genre, icone, boutons, titre, instruction, contenu, details, detailsOuverts, pied,
                     iconePied);
    // exec returns the value passed to done. Only result buttons call it, since reject and close
    // are refused.
    return static_cast<std::uint16_t>(boite.exec());
}

} // namespace

std::uint16_t MsgDlgErreur(QWidget* proprietaire, const QString& titre, const QString& instruction,
                           const QString& contenu, const QString& details, bool detailsOuverts, const QString& pied,
                           IconePied iconePied)
{
    // A single OK with no default mark; pressing it returns idOK.
    return Affiche(proprietaire, Bip::Exclamation, QStringLiteral("erreur"), QStringLiteral("erreur"),
                   {{QStringLiteral("OK"), idOK}}, titre, instruction, contenu, details, detailsOuverts, pied,
                   iconePied);
}

std::uint16_t MsgDlgQuestion(QWidget* proprietaire, const QString& titre, const QString& instruction,
                             const QString& contenu, const QString& details, bool detailsOuverts, const QString& pied,
                             IconePied iconePied)
{
    return Affiche(proprietaire, Bip::Question, QStringLiteral("question"), QStringLiteral("question"),
                   {{QStringLiteral("&Oui"), idOui}, {QStringLiteral("&Non"), idNon}}, titre, instruction, contenu,
                   details, detailsOuverts, pied, iconePied);
}

std::uint16_t MsgDlgInformation(QWidget* proprietaire, const QString& titre, const QString& instruction,
                                const QString& contenu)
{
    // A plain beep, with no details and no footer.
    return Affiche(proprietaire, Bip::Defaut, QStringLiteral("information"), QStringLiteral("information"),
                   {{QStringLiteral("OK"), idOK}}, titre, instruction, contenu, {}, false, {}, IconePied::Aucune);
}

std::uint16_t MsgDlgQuestionNonParDefaut(QWidget* proprietaire, const QString& titre, const QString& instruction,
                                         const QString& contenu)
{
    // Non is marked default, so it takes focus and Enter answers no.
    return Affiche(proprietaire, Bip::Question, QStringLiteral("question"), QStringLiteral("question"),
                   {{QStringLiteral("&Oui"), idOui}, {QStringLiteral("&Non"), idNon, true}}, titre, instruction,
                   contenu, {}, false, {}, IconePied::Aucune);
}

std::uint16_t MsgDlgQuestionAvecAction(QWidget* proprietaire, const QString& titre, const QString& instruction,
                                       const QString& contenu, const QString& libelleAction,
                                       const std::function<void()>& action)
{
    // The action button comes first, left of Oui and Non, with result 0 and the caller's action.
    return Affiche(proprietaire, Bip::Question, QStringLiteral("question"), QStringLiteral("question"),
                   {{libelleAction, 0, false, action},
                    {QStringLiteral("&Oui"), idOui},
                    {QStringLiteral("&Non"), idNon}},
                   titre, instruction, contenu, {}, false, {}, IconePied::Aucune);
}

} // namespace orvane
