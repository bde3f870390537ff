#include "batch/check_json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace shearconn::batch {

namespace {

using Json = nlohmann::ordered_json;

Json number(const std::optional<double>& value) {
    return value && std::isfinite(*value) ? Json(*value) : Json(nullptr);
}

std::string_view stateWord(RowState state) {
    switch (state) {
    case RowState::Satisfied:
        return "satisfied";
    case RowState::NotSatisfied:
        return "not satisfied";
    case RowState::NotChecked:
        return "not checked";
    }
    return "";
}

} // namespace

std::string codeCheckJson(const CodeCheck& check) {
    Json rows = Json::array();
    if (check.performed) {
        for (const CodeCheckRow& row : check.rows) {
            Json item;
            item["id"] = std::string(row.id);
            item["clause"] = std::string(row.clause);
            item["name"] = std::string(row.name);
            item["Rn"] = number(row.nominal);
            item["phiRn"] = number(row.design);
            item["RnOmega"] = number(row.allowable);
            item["Ru"] = number(row.ru);
            item["Ra"] = number(row.ra);
            item["ratioLRFD"] = number(row.ratioLrfd);
            item["ratioASD"] = number(row.ratioAsd);
            item["ok"] = row.state == RowState::NotChecked ? Json(nullptr)
                                                           : Json(row.state == RowState::Satisfied);
            item["state"] = std::string(stateWord(row.state));
            if (row.kind == RowKind::Detailing) {
                item["provided"] = number(row.provided);
                item["required"] = number(row.required);
            }
            item["note"] = row.note == RowNote::None
                               ? Json(nullptr)
                               : Json(std::string(noteText(row.note, Language::English)));
            rows.push_back(std::move(item));
        }
    }
    Json summary;
    summary["performed"] = check.performed;
    if (check.performed) {
        summary["Ra"] = check.demand.ra;
        summary["Ru"] = check.demand.ru;
        summary["RuFrom"] = check.demand.ruSource == FactoredReactionSource::Given
                                ? "given Vu"
                                : "load factor " + Json(check.demand.loadFactor).dump();
        const CodeCheckRow* governing = check.governingRow();
        summary["governing"] = governing != nullptr ? Json(std::string(governing->id)) : Json();
        summary["verdict"] = verdictSentence(check, Language::English);
        Json notChecked = Json::array();
        for (const CodeCheckRow& row : check.rows) {
            if (row.state == RowState::NotChecked) {
                notChecked.push_back(std::string(row.id));
            }
        }
        summary["notChecked"] = std::move(notChecked);
        summary["methodOkButFails"] = check.methodOkButFails;
    }
    const auto dump = [](const Json& json) {
        return json.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    return "\"codeChecks\":" + dump(rows) + ",\"codeCheck\":" + dump(summary);
}

} // namespace shearconn::batch
