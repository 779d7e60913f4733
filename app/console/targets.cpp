/*
 * Turns target text into objects and components in two stages. Parsing splits the text into a
 * kind, a key and an optional type without looking at the scene; the lookup then searches the
 * runtime. The single lookup takes the first match and throws when there is none, while the list
 * lookup tests each object it walks and may come back empty. The resolver at the end offers the
 * single lookup to the schema code under that code's own error type.
 */
#include "app/console/targets.h"

#include "app/console/console_error.h"
#include "engine/scene/schema.h"

namespace curb::console {
namespace {

constexpr std::string_view kTagPrefix = "tag:";

// Splits "key:Type" at the last colon; in a path, only when no slash follows it.
void split_type(std::string_view body, TargetQuery& query, std::string_view text) {
  // The kind must be set before this call, because a path treats colons differently. "/A/B:Label"
  // gives the key "/A/B" and the type "Label"; in "/A:1/B" a slash follows the last colon, so the
  // colon belongs to a name and no type is split off.
  const auto colon = body.rfind(':');
  if (colon != std::string_view::npos &&
      (query.kind != TargetQuery::Kind::Path || body.find('/', colon) == std::string_view::npos)) {
    query.type = body.substr(colon + 1);
    body = body.substr(0, colon);
    if (query.type.empty()) throw ConsoleError("target " + quote(text) + " has no type after ':'");
  }
  query.key = body;
}

// Hidden objects included, depth first in scene order.
SceneObject* find_with_tag(Runtime& runtime, std::string_view tag) {
  SceneObject* found = nullptr;
  runtime.for_each_object([&](SceneObject& o) {
    // The callback cannot stop the walk, so the test on found is what keeps the first match
    // instead of the last.
    if (!found && o.tag() == tag) found = &o;
  });
  return found;
}

// Tells a misspelt type from one that is merely absent. Single lookups call it only after finding
// nothing; the list lookup calls it first.
void check_type_known(Runtime& runtime, const std::string& type) {
  if (!schemas(runtime).find(type)) throw ConsoleError("unknown type " + quote(type));
}

// "/A/B", however many slashes lead or end it, as the path lookup reads it.
std::string path_of(std::string_view key) {
  while (!key.empty() && key.front() == '/') key.remove_prefix(1);
  while (!key.empty() && key.back() == '/') key.remove_suffix(1);
  // Only the ends are trimmed: "//A/B/" becomes "/A/B", while a doubled slash in the middle stays
  // as written.
  return "/" + std::string(key);
}

// The per-object test behind find_all. It has to agree with find_object on what each kind means,
// or the two lookups would disagree about the same text.
bool matches(const SceneObject& o, const TargetQuery& query) {
  switch (query.kind) {
    case TargetQuery::Kind::Path:
      return o.path() == path_of(query.key);
    case TargetQuery::Kind::Name:
      return o.name() == query.key;
    case TargetQuery::Kind::Type:
      return o.get(query.key) != nullptr;
    case TargetQuery::Kind::Tag:
      return o.tag() == query.key;
  }
  return false;
}

// The original text serves only the error message; the search itself uses the parsed query.
SceneObject& find_object(Runtime& runtime, const TargetQuery& query, std::string_view text) {
  SceneObject* found = nullptr;
  switch (query.kind) {
    case TargetQuery::Kind::Path:
      found = runtime.find_path(query.key);
      break;
    case TargetQuery::Kind::Name:
      found = runtime.find_by_name(query.key, true);
      break;
    case TargetQuery::Kind::Type:
      if (Component* c = runtime.find_component(query.key, true)) found = &c->object();
      // Reports an unknown type as such before the general "no such object" below can hide it.
      if (!found) check_type_known(runtime, query.key);
      break;
    case TargetQuery::Kind::Tag:
      found = find_with_tag(runtime, query.key);
      break;
  }
  if (!found) throw ConsoleError("unknown target " + quote(text) + ": no such object");
  return *found;
}

}  // namespace

// Reads the form of the text only, so it succeeds for things the scene does not contain.
// "#Car:Label" becomes kind Name, key "Car", type "Label".
TargetQuery parse_target(std::string_view text) {
  TargetQuery query;
  std::string_view body;
  if (text.starts_with('/')) {
    query.kind = TargetQuery::Kind::Path;
    // A path keeps its leading slash in the key; the other forms drop their prefix.
    body = text;
  } else if (text.starts_with('#')) {
    query.kind = TargetQuery::Kind::Name;
    body = text.substr(1);
  } else if (text.starts_with('@')) {
    query.kind = TargetQuery::Kind::Type;
    body = text.substr(1);
  } else if (text.starts_with(kTagPrefix)) {
    query.kind = TargetQuery::Kind::Tag;
    // The prefix goes before the split, or its own colon would be taken for the one before a type:
    // "tag:Enemy" must leave the key "Enemy" and no type.
    body = text.substr(kTagPrefix.size());
  } else {
    throw ConsoleError("unknown target " + quote(text) + ": a target starts with /, #, @ or tag:");
  }
  split_type(body, query, text);
  // A path key still holds its slash, so the plain empty test misses "/" and "/:Label"; a key of
  // nothing but slashes counts as empty too.
  const bool empty_path = query.kind == TargetQuery::Kind::Path &&
                          query.key.find_first_not_of('/') == std::string::npos;
  if (query.key.empty() || empty_path) {
    throw ConsoleError("unknown target " + quote(text) + ": nothing named after the prefix");
  }
  return query;
}

Target resolve(Runtime& runtime, std::string_view text) {
  const TargetQuery query = parse_target(text);
  Target target;
  target.object = &find_object(runtime, query, text);
  if (query.type.empty()) return target;
  // Only the object already found is asked. If the first "#Car" lacks the type, a later "#Car"
  // that has it is not tried.
  target.component = target.object->get(query.type);
  if (!target.component) {
    check_type_known(runtime, query.type);
    throw ConsoleError("unknown target " + quote(text) + ": " + target.object->path() + " has no " +
                       query.type);
  }
  return target;
}

std::vector<Target> find_all(Runtime& runtime, std::string_view text) {
  const TargetQuery query = parse_target(text);
  // An empty list is a valid answer here, so types are checked before the walk; otherwise a typo
  // would look like "no matches".
  if (query.kind == TargetQuery::Kind::Type) check_type_known(runtime, query.key);
  if (!query.type.empty()) check_type_known(runtime, query.type);
  std::vector<Target> found;
  runtime.for_each_object([&](SceneObject& o) {
    if (!matches(o, query)) return;
    // One lookup per object: an object gives at most one entry, even if it carries several
    // components of the type.
    Component* component = query.type.empty() ? nullptr : o.get(query.type);
    if (query.type.empty() || component) found.push_back({&o, component});
  });
  return found;
}

// A ":Type" ending is still resolved, so the call throws when the object exists but lacks that
// component.
SceneObject& resolve_object(Runtime& runtime, std::string_view text) {
  return *resolve(runtime, text).object;
}

// "@Label" names the object that carries a Label, not the Label itself, and is refused here;
// "@Label:Label" names the component.
Component& resolve_component(Runtime& runtime, std::string_view text) {
  const Target target = resolve(runtime, text);
  if (!target.component) {
    throw ConsoleError("target " + quote(text) + " names an object; add :Type for a component");
  }
  return *target.component;
}

// Console errors become schema errors with the same text, so code reading fields through
// RefResolver sees its own kind of error. Other exceptions pass through unchanged.
SceneObject* TargetResolver::object(const std::string& ref) const {
  try {
    return &resolve_object(runtime_, ref);
  } catch (const ConsoleError& e) {
    throw SchemaError("", e.what());
  }
}

// Translates errors as object() does; a target that lacks ":Type" fails here as well.
Component* TargetResolver::component(const std::string& ref) const {
  try {
    return &resolve_component(runtime_, ref);
  } catch (const ConsoleError& e) {
    throw SchemaError("", e.what());
  }
}

}  // namespace curb::console
