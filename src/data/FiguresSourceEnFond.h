#pragma once
// The source's figures for the self-check, read in a second thread on a connection of its own
// while the importers write: on a machine with a free core the run only waits for what is left.
#include "data/FiguresComptes.h"

#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;

namespace orvane {

class FiguresSourceEnFond {
public:
    // Starts reading `source`. The run's own connection to it must hold its read snapshot until
    // resultat() has returned or this object is gone: the file cannot change meanwhile, so the
    // second connection opens it without locks and sees the very same rows.
    explicit FiguresSourceEnFond(std::filesystem::path source);
    // A run that stops early interrupts the reading and waits for the thread.
    ~FiguresSourceEnFond();
    FiguresSourceEnFond(const FiguresSourceEnFond&) = delete;
    FiguresSourceEnFond& operator=(const FiguresSourceEnFond&) = delete;

    // Waits for the figures; the thread's error, if any, is thrown here.
    FiguresDossier resultat();

private:
    void lit(const std::filesystem::path& source);

    std::mutex verrou_; // guards connexion_ against an interrupt while it opens or closes
    sqlite3* connexion_ = nullptr;
    bool interrompu_ = false;
    std::optional<FiguresDossier> figures_;
    std::exception_ptr erreur_;
    std::thread fil_;
};

} // namespace orvane
