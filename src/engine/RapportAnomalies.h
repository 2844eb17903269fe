#pragma once
// What a run did with rows it could not take as they stand: the rows it kept with a change
// of meaning it had to make or a value it had to read as the accounts program reads it
// (warnings), and the rows it left out (rejections). Both are listed at the end of the log.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class RapportAnomalies {
public:
    // Beyond this many lines of one kind only the count grows, so that a badly damaged file
    // cannot fill the memory; the log says how many were not detailed.
    static constexpr std::size_t lignesDetaillees = 10000;

    void avertit(std::string ligne);
    void rejette(std::string ligne);
    void efface();

    std::int64_t nombreAvertissements() const { return nombreAvertissements_; }
    std::int64_t nombreRejets() const { return nombreRejets_; }
    const std::vector<std::string>& avertissements() const { return avertissements_; }
    const std::vector<std::string>& rejets() const { return rejets_; }

private:
    std::vector<std::string> avertissements_;
    std::vector<std::string> rejets_;
    std::int64_t nombreAvertissements_ = 0;
    std::int64_t nombreRejets_ = 0;
};

// A source amount in a message: two decimals with a comma, or a short exponent form for a
// value too long to print.
std::string TexteMontant(double montant);

} // namespace orvane
