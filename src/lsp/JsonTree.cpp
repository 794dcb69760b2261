// SPDX-License-Identifier: MIT
#include "JsonTree.h"

#include <utility>
#include <vector>

namespace {

using Json = nlohmann::json;

// Builds the tree from nlohmann-json's events. The arrays and objects open are pointed to: no
// element is added beside an open one, so none moves while it is open.
class TreeBuilder {
public:
    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(Json::number_integer_t value) { return put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return put(value); }
    bool string(Json::string_t& value) { return put(std::move(value)); }
    bool binary(Json::binary_t& value) { return put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(Json::string_t& name)
    {
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json take() { return std::move(root_); }

private:
    Json* place(Json value)
    {
        if (open_.empty())
            return &(root_ = std::move(value));
        auto& parent = *open_.back();
        if (parent.is_object())
            return &(parent[key_] = std::move(value));
        parent.push_back(std::move(value));
        return &parent.back();
    }
    bool put(Json value)
    {
        place(std::move(value));
        return true;
    }
    bool open(Json container)
    {
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close()
    {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Json*> open_;
    Json::string_t key_;
};

} // namespace

std::optional<Json> ParseJsonTree(std::string_view text)
{
    TreeBuilder builder;
    if (!Json::sax_parse(text, &builder))
        return std::nullopt;
    return builder.take();
}
