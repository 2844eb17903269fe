#pragma once
// The run log: Windows-1252, every line ended by CR LF, written as the run goes so that
// it can be read meanwhile. It is written to a temporary file beside its path and moved
// there only at the end, so that a link at that path is replaced, never followed, and a
// run never harms a log it does not replace.
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace orvane {

class JournalRun {
public:
    JournalRun() = default;
    ~JournalRun(); // closes and removes a temporary file that was not moved into place
    JournalRun(const JournalRun&) = delete;
    JournalRun& operator=(const JournalRun&) = delete;

    // Creates a new temporary file for the log of path `chemin`; throws ErreurES.
    void cree(const std::filesystem::path& chemin);
    // Writes one line; throws ErreurES when the write fails.
    void ecrit(std::string_view ligne);
    // Makes sure every line is on the disk; throws ErreurES.
    void synchronise();
    // Closes the file and moves it to `chemin`, replacing whatever file or link lies there;
    // throws ErreurES, the temporary file then staying where it is.
    void publie(const std::filesystem::path& chemin);
    // Closes the file, leaving it where it is.
    void ferme();
    // Closes and removes the temporary file.
    void abandonne();
    // Closes the file and leaves it on the disk for good (a log that could not be moved).
    void laisse();
    bool ouvert() const { return fichier_ != nullptr; }
    const std::filesystem::path& fichierProvisoire() const { return provisoire_; }

private:
    std::FILE* fichier_ = nullptr;
    std::filesystem::path chemin_;     // the log's path, named in messages
    std::filesystem::path provisoire_; // the file being written
};

} // namespace orvane
