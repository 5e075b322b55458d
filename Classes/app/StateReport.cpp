/*
 * Keeps two name-to-writer tables and runs them on demand to fill a JSON object. Subsystems
 * register or remove writers through put(), and nothing is evaluated until one of the write calls.
 * The dump uses the first table, the hash material both.
 */
#include "app/StateReport.h"

#include <map>

namespace {

std::map<std::string, StateReport::Writer>& sections() {
    static auto* table = new std::map<std::string, StateReport::Writer>();  // never destroyed: layers
    return *table;                                                          // may leave at exit
}
std::map<std::string, StateReport::Writer>& hashParts() {
    static auto* table = new std::map<std::string, StateReport::Writer>();
    return *table;
}

void put(std::map<std::string, StateReport::Writer>& table, const std::string& name, StateReport::Writer w) {
    if (w)
        table[name] = std::move(w);
    else
        table.erase(name);
}

void write(const std::map<std::string, StateReport::Writer>& table, nlohmann::json& out) {
    // A copy: a writer may replace itself or another.
    const auto writers = table;
    for (const auto& [name, writer] : writers) {
        // Each writer gets its own fresh object, so one that adds nothing still appears as {}.
        nlohmann::json part = nlohmann::json::object();
        writer(part);
        out[name] = std::move(part);
    }
}

}  // namespace

void StateReport::setSection(const std::string& name, Writer writer) {
    put(sections(), name, std::move(writer));
}
void StateReport::setHashPart(const std::string& name, Writer writer) {
    put(hashParts(), name, std::move(writer));
}
void StateReport::writeSections(nlohmann::json& dump) {
    write(sections(), dump);
}
void StateReport::writeHashMaterial(nlohmann::json& material) {
    write(sections(), material);
    // Runs second into the same object, so a hash part sharing a section's name replaces that
    // section's member.
    write(hashParts(), material);
}
void StateReport::clear() {
    sections().clear();
    hashParts().clear();
}
