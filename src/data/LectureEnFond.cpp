/*
 * Runs one reading of the source in a background thread that the constructor starts. The thread
 * uses a read-only connection of its own, presented as a 1.3 file when asked, and hands it to the
 * caller's function. Any exception is kept and rethrown by attend(). The destructor and lit()
 * share connexion_ under verrou_ so an interrupt reaches only an open connection. IntegriteEnFond
 * wraps the integrity check in such a reading.
 */
#include "data/LectureEnFond.h"

#include "data/ExamenSource.h"
#include "data/OuvertureSource.h"
#include "data/PresentationSource.h"

#include <sqlite3.h>

#include <utility>

namespace orvane {

// fil_ is the last member declared, so verrou_, connexion_, interrompu_ and erreur_ are built
// before the thread can touch them.
LectureEnFond::LectureEnFond(std::filesystem::path source, Forme forme, std::function<void(sqlite::Connexion&)> lecture)
    : fil_([this, source = std::move(source), forme, lecture = std::move(lecture)] { lit(source, forme, lecture); })
{
}

LectureEnFond::~LectureEnFond()
{
    {
        const std::lock_guard<std::mutex> garde(verrou_);
        interrompu_ = true;
        if (connexion_)
            sqlite3_interrupt(connexion_);
    }
    if (fil_.joinable())
        fil_.join();
}

void LectureEnFond::attend()
{
    if (fil_.joinable())
        fil_.join();
    if (erreur_)
        std::rethrow_exception(erreur_);
}

void LectureEnFond::lit(const std::filesystem::path& source, Forme forme,
                        const std::function<void(sqlite::Connexion&)>& lecture)
{
    try {
        sqlite::Connexion connexion = OuvreSourceLectureSeule(source);
        {
            const std::lock_guard<std::mutex> garde(verrou_);
            // The destructor has already interrupted with no connection to reach, so the reading
            // is skipped and erreur_ stays empty.
            if (interrompu_)
                return;
            connexion_ = connexion.get();
        }
        // The connection closes only once an interrupt can no longer reach it.
        struct Oublie {
            explicit Oublie(LectureEnFond& l) : lecture(l) { }
            Oublie(const Oublie&) = delete;
            Oublie& operator=(const Oublie&) = delete;
            ~Oublie()
            {
                const std::lock_guard<std::mutex> garde(lecture.verrou_);
                lecture.connexion_ = nullptr;
            }
            LectureEnFond& lecture;
        } oublie(*this);
        if (forme == Forme::En13)
            PresenteEnVersion13(connexion);
        lecture(connexion);
    } catch (...) {
        erreur_ = std::current_exception();
    }
}

IntegriteEnFond::IntegriteEnFond(std::filesystem::path source)
    : lecture_(std::move(source), LectureEnFond::Forme::Brute, [](sqlite::Connexion& c) { VerifieIntegrite(c); })
{
}

void IntegriteEnFond::verifie()
{
    try {
        lecture_.attend();
    } catch (const SourceRefusee&) {
        throw;
    } catch (const std::exception& e) {
        throw SourceRefusee("Ce fichier ne peut pas être relu pour la vérification de ses pages ("
                            + std::string(e.what()) + "). Vérifiez qu'il est toujours à sa place, puis recommencez.");
    }
}

} // namespace orvane
