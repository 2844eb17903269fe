#pragma once
// A reading of the source that does not depend on the importers' work (the self-check's figures,
// the integrity check), done in a second thread on a connection of its own while the importers
// write: on a machine with a free core the run only waits for what is left of it.
#include "data/BaseSource.h"
#include "data/FiguresComptes.h"
#include "data/Sqlite.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;

namespace orvane {

class LectureEnFond {
public:
    // How the file is opened: presented as a 1.3 file whatever its version, or as it is.
    enum class Forme { En13, Brute };
    // Opens `source` read-only and runs `lecture` on it. When the run's own connection holds its
    // read snapshot meanwhile, the file cannot change and this connection, opened without locks,
    // sees the very same rows.
    LectureEnFond(std::filesystem::path source, Forme forme, std::function<void(sqlite::Connexion&)> lecture);
    // A run that stops early interrupts the reading and waits for the thread.
    ~LectureEnFond();
    LectureEnFond(const LectureEnFond&) = delete;
    LectureEnFond& operator=(const LectureEnFond&) = delete;

    // Waits for the end of the reading; its error, if any, is thrown here.
    void attend();

private:
    void lit(const std::filesystem::path& source, Forme forme, const std::function<void(sqlite::Connexion&)>& lecture);

    std::mutex verrou_; // guards connexion_ against an interrupt while it opens or closes
    sqlite3* connexion_ = nullptr;
    bool interrompu_ = false;
    std::exception_ptr erreur_;
    std::thread fil_;
};

// What the run reads of the source besides the importers, in the background: the self-check's
// figures (FiguresDeLaSource) and the amounts stored as text (LitMontantsNonNumeriques).
class SourceEnFond {
public:
    explicit SourceEnFond(std::filesystem::path source)
        : lecture_(std::move(source), LectureEnFond::Forme::En13, [this](sqlite::Connexion& c) {
              montants_ = LitMontantsNonNumeriques(c);
              figures_ = FiguresDeLaSource(c);
          })
    {
    }
    // Each waits for the end of the reading, and throws its error.
    const FiguresDossier& figures()
    {
        lecture_.attend();
        return figures_;
    }
    const std::vector<MontantNonNumerique>& montantsNonNumeriques()
    {
        lecture_.attend();
        return montants_;
    }

private:
    // Written by the thread, read once it has ended.
    FiguresDossier figures_;
    std::vector<MontantNonNumerique> montants_;
    LectureEnFond lecture_;
};

// SQLite's integrity check of the source (VerifieIntegrite), run in the background.
class IntegriteEnFond {
public:
    explicit IntegriteEnFond(std::filesystem::path source);
    // Throws the check's SourceRefusee when the file is damaged, or when it could not be read again.
    void verifie();

private:
    LectureEnFond lecture_;
};

} // namespace orvane
