#pragma once
// The run log: Windows-1252, every line ended by CR LF, written as the run goes so that
// it can be read meanwhile.
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace orvane {

class JournalRun {
public:
    JournalRun() = default;
    ~JournalRun();
    JournalRun(const JournalRun&) = delete;
    JournalRun& operator=(const JournalRun&) = delete;

    // Creates the file anew; throws ErreurES when it cannot be created.
    void cree(const std::filesystem::path& chemin);
    // Writes one line; throws ErreurES when the write fails.
    void ecrit(std::string_view ligne);
    void ferme();
    bool ouvert() const { return fichier_ != nullptr; }

private:
    std::FILE* fichier_ = nullptr;
    std::filesystem::path chemin_;
};

} // namespace orvane
