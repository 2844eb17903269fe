#pragma once
// Answers the boxes and dialogs that a test makes appear, in the order the test scripted,
// and records what each one showed. A box that nobody scripted is counted and closed, so
// that a test fails instead of hanging.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

namespace test {

class PlateformeTest;

class Repondeur : public QObject {
public:
    using Action = std::function<void(QWidget* boite)>;

    struct Boite {
        QString genre; // "erreur", "question" (message boxes), "message" (standard box),
                       // "fichier", "erreurAppli", "apropos"
        QString titre;
        QString instruction;
        QString contenu;
        QStringList boutons;
        int bips = 0; // sounds played before the box was shown
    };

    explicit Repondeur(const PlateformeTest* plateforme = nullptr);
    ~Repondeur() override;

    void ajoute(Action action);           // what to do with the next box, once it is shown
    void clique(const QString& libelle);  // the next box: press that button
    void choisit(const QString& fichier); // the next file dialog: choose that file

    // Windows that are not boxes (the wizard, the migration window), when they are shown.
    std::function<void(QWidget* fenetre)> surFenetre;

    std::vector<Boite> boites;
    int imprevues = 0;
    std::size_t enAttente() const { return actions_.size(); }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    const PlateformeTest* plateforme_;
    std::deque<Action> actions_;
};

// Presses the visible button with that caption in the window.
void Clique(QWidget* fenetre, const QString& libelle);

// Drops the offscreen platform's notice that it cannot pass fixed window sizes on; every
// other message goes on to Qt Test. Called from each initTestCase.
void TaitLimitesPlateforme();

} // namespace test

// A Qt Test main on the program's own application object.
#define ORVANE_TEST_MAIN(Classe)                                                                                       \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        orvane::ApplicationOrvane application(argc, argv);                                                             \
        Classe essais;                                                                                                 \
        return QTest::qExec(&essais, argc, argv);                                                                      \
    }
