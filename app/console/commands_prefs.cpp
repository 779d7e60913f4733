#include <cmath>
#include <cstdlib>
#include <string>

#include "app/console/commands.h"
#include "app/console/console_error.h"
#include "engine/prefs/prefs_store.h"

namespace curb::console {
namespace {

PrefsStore& store(Session& s) {
  PrefsStore* prefs = s.runtime.find_service<PrefsStore>();
  if (!prefs) throw ConsoleError("prefs: no preferences store is open");
  return *prefs;
}

// A stored value as JSON of its own type.
Answer entry_value(const PrefsStore::Entry& e) {
  // The store's entries hold their values as text, so numbers are parsed back here; the key names
  // the value in an error.
  if (e.type == "int") return parse_int(e.value, e.key);
  if (e.type == "float") {
    // JSON has no infinity: such a value is answered as the store writes it.
    const float f = std::strtof(e.value.c_str(), nullptr);
    // strtof reads "inf" and "nan" as well as numbers; both fail this test and are answered as
    // text.
    if (!std::isfinite(f)) return e.value;
    return short_float(f);
  }
  return e.value;
}

void check_type(Args& args, const std::string& type) {
  if (type != "int" && type != "float" && type != "string") {
    args.fail("the type is int, float or string, not " + quote(type));
  }
}

// Without a type, the value as stored (null when absent); with one, read as the
// game reads it: another type or no value reads the default.
Answer get(PrefsStore& prefs, Args& args) {
  // Narrows the usage to this one form before the first word is read, so an error about `get` does
  // not quote the forms of `set` and `dump`.
  args.set_usage("prefs get <key> [int|float|string]");
  const std::string key = args.word("key");
  const auto type = args.next();
  args.end();
  if (!type) {
    // Searches the full listing because an entry carries its type, which a caller without a type
    // does not know.
    for (const auto& e : prefs.dump()) {
      if (e.key == key) return {{"value", entry_value(e)}};
    }
    // A null value tells an absent key from a stored empty string, which is answered as "".
    return {{"value", nullptr}};
  }
  check_type(args, *type);
  if (*type == "int") return {{"value", prefs.get_int(key)}};
  if (*type == "float") return {{"value", short_float(prefs.get_float(key))}};
  return {{"value", prefs.get_string(key)}};
}

Answer set(PrefsStore& prefs, Args& args) {
  args.set_usage("prefs set int|float|string <key> <value>");
  const std::string type = args.word("type");
  const std::string key = args.word("key");
  const std::string value = args.word("value");
  args.end();
  check_type(args, type);
  if (type == "int") {
    const std::int64_t n = parse_int(value, "value");
    if (!std::in_range<int>(n)) args.fail("the value does not fit an integer");
    prefs.set_int(key, static_cast<int>(n));
  } else if (type == "float") {
    prefs.set_float(key, parse_float(value, "value"));
  } else {
    prefs.set_string(key, value);
  }
  // The game plays on with a value the disk refused; a script that set it must not.
  if (const std::string cause = prefs.unwritten_cause(key); !cause.empty()) {
    throw ConsoleError("prefs set: '" + key + "' is kept in memory only; preferences store '" +
                       prefs.path() + "': " + cause);
  }
  return {};
}

Answer dump(PrefsStore& prefs, Args& args) {
  args.set_usage("prefs dump");
  args.end();
  Answer entries = Answer::array();
  for (const auto& e : prefs.dump()) {
    entries.push_back({{"key", e.key}, {"type", e.type}, {"value", entry_value(e)}});
  }
  return {{"entries", entries}};
}

Answer prefs(Session& s, Args& args) {
  const std::string what = args.word("get, set or dump");
  PrefsStore& p = store(s);
  try {
    if (what == "get") return get(p, args);
    if (what == "set") return set(p, args);
    if (what == "dump") return dump(p, args);
  } catch (const PrefsError& e) {
    throw ConsoleError(e.what());
  }
  // Reached only when no action matched, as each of them returns above. fail throws, so no answer
  // is needed here.
  args.fail("unknown prefs command " + quote(what));
}

}  // namespace

void add_prefs_commands(CommandTable& table) {
  table["prefs"] = {
      "prefs get <key> [int|float|string] | prefs set int|float|string <key> <value> | prefs dump",
      prefs};
}

}  // namespace curb::console
