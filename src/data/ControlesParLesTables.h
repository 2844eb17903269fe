#pragma once
// A bulk write made only through TableDossier, with the dossier's CHECK constraints (text
// widths, integer ranges, date shapes) left to the tables: TableDossier converts and checks
// every value it binds against the same field definitions, and refuses a row with the text
// SQLite would give, so SQLite evaluating them again for each row adds nothing but time, a
// good part of a row-by-row insert's. The constraints stay in the dossier's schema, and SQLite
// checks them again for every write once this ends.
namespace orvane {

class BaseDossier;

class ControlesParLesTables {
public:
    explicit ControlesParLesTables(BaseDossier& base);
    ~ControlesParLesTables();
    ControlesParLesTables(const ControlesParLesTables&) = delete;
    ControlesParLesTables& operator=(const ControlesParLesTables&) = delete;

private:
    BaseDossier* base_;
};

} // namespace orvane
