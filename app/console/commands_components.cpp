/*
 * Reads, writes, calls and adds components through their schemas, so no component type is named
 * here. A command resolves its target first, then looks up the schema by the component's type name
 * and the field or operation in that schema; each failed lookup throws a ConsoleError. Values come
 * in as JSON through a field's read and go out through its write, with floats shortened for the
 * answer.
 */
#include <string>
#include <utility>

#include "app/console/commands.h"
#include "app/console/console_error.h"
#include "app/console/object_answer.h"
#include "app/console/targets.h"
#include "engine/scene/schema.h"

namespace curb::console {
namespace {

const Schema& schema_of(Runtime& rt, const Component& c) {
  const Schema* schema = schemas(rt).find(c.type_name());
  if (!schema) throw ConsoleError("type " + quote(c.type_name()) + " has no schema");
  return *schema;
}

const FieldInfo& field_of(const Schema& schema, std::string_view name) {
  const FieldInfo* field = schema.field(name);
  if (!field) throw ConsoleError(schema.type_name + " has no field " + quote(name));
  return *field;
}

// Sets one field from JSON; references in it are console targets.
void set_field(Runtime& rt, Component& c, const FieldInfo& field, const nlohmann::json& value) {
  // A SchemaError tells what is wrong with the value but reaches the user only as a ConsoleError,
  // here with the field's name in front.
  try {
    field.read(c, value, TargetResolver(rt));
  } catch (const SchemaError& e) {
    throw ConsoleError("field " + field.name + ": " + e.what());
  }
}

Answer describe_component(Runtime& rt, const Component& c) {
  const Schema& schema = schema_of(rt, c);
  Answer fields = Answer::object();
  for (const FieldInfo& f : schema.fields) fields[f.name] = shorten_floats(f.write(c));
  return {{"type", schema.type_name}, {"enabled", c.enabled()}, {"fields", fields}};
}

Answer get(Session& s, Args& args) {
  const Target target = resolve(s.runtime, args.word("target"));
  const auto field = args.next();
  args.end();
  // Without a component the target is a whole object: it is described, and a field name after it
  // is an error because only components have fields.
  if (!target.component) {
    if (field) args.fail("a field belongs to a component: write <target>:Type");
    return describe_object(*target.object);
  }
  if (!field) return describe_component(s.runtime, *target.component);
  const FieldInfo& info = field_of(schema_of(s.runtime, *target.component), *field);
  return {{"value", shorten_floats(info.write(*target.component))}};
}

Answer set(Session& s, Args& args) {
  Component& c = resolve_component(s.runtime, args.word("target:Type"));
  const FieldInfo& info = field_of(schema_of(s.runtime, c), args.word("field"));
  // The JSON is taken as the raw rest of the line, since splitting it into words would drop its
  // quotes. It must therefore be the last argument.
  const std::string_view json = args.rest();
  if (json.empty()) args.fail("missing JSON value");
  set_field(s.runtime, c, info, parse_json(json, "the value"));
  return {};
}

// Turns the optional word into the kind of argument the operation declares. A word too many and a
// missing word are both errors, so invoke gets an argument of the declared kind.
OpArg read_arg(const OperationInfo& op, const std::optional<std::string>& word, Args& args) {
  if (op.arg == ArgKind::None) {
    if (word) args.fail("operation " + op.name + " takes no argument");
    return {};
  }
  if (!word) args.fail("operation " + op.name + " needs an argument");
  switch (op.arg) {
    case ArgKind::Text:
      return *word;
    case ArgKind::Int: {
      const std::int64_t value = parse_int(*word, "the argument");
      // The word is parsed in 64 bits and checked before the cast: with a 32-bit int, 3000000000
      // is refused here instead of being cut to another number.
      if (!std::in_range<int>(value)) args.fail("the argument does not fit an integer");
      return static_cast<int>(value);
    }
    case ArgKind::Float:
      return parse_float(*word, "the argument");
    case ArgKind::None:
      // None has already returned above, so this case is not reached.
      break;
  }
  return {};
}

Answer call(Session& s, Args& args) {
  Component& c = resolve_component(s.runtime, args.word("target:Type"));
  const Schema& schema = schema_of(s.runtime, c);
  const std::string name = args.word("operation");
  const OperationInfo* op = schema.operation(name);
  if (!op) throw ConsoleError(schema.type_name + " has no operation " + quote(name));
  const auto word = args.next();
  args.end();
  // The argument is read before the guarded call, so a bad one is the command's error and the
  // operation does not run.
  const OpArg arg = read_arg(*op, word, args);
  // What the game does inside is the game's: a fault is an error line, and the
  // command itself went through.
  nlohmann::json result;
  // Kept in a named string because guard gets a pointer into it, which must stay valid during the
  // call.
  const std::string hook = "console call " + name;
  s.runtime.guard(&c, hook.c_str(), [&] { result = op->invoke(c, arg); });
  // The result is still null when the operation returned nothing or stopped before giving a
  // result; the answer then has no value.
  if (result.is_null()) return {};
  return {{"value", shorten_floats(result)}};
}

Answer add(Session& s, Args& args) {
  SceneObject& o = resolve_object(s.runtime, args.word("target"));
  const std::string type = args.word("Type");
  const Schema* schema = schemas(s.runtime).find(type);
  if (!schema) throw ConsoleError("unknown type " + quote(type));
  const std::string_view text = args.rest();
  const nlohmann::json fields = text.empty() ? nlohmann::json::object() : parse_json(text, type);
  if (!fields.is_object()) args.fail("the fields must be a JSON object");
  // All names are checked before the component is made, so a misspelt field leaves the object as
  // it was. It also means that the lookup in the callback below finds its field.
  for (const auto& [name, value] : fields.items()) field_of(*schema, name);
  // The fields go in before its hooks run, as for a component loaded from a scene.
  o.add_prepared(schema->create, [&](Component& added) {
    for (const auto& [name, value] : fields.items()) {
      set_field(s.runtime, added, *schema->field(name), value);
    }
  });
  return {};
}

}  // namespace

void add_component_commands(CommandTable& table) {
  table["get"] = {"get <target> | get <target:Type> [<field>]", get};
  table["set"] = {"set <target:Type> <field> <json>", set};
  table["call"] = {"call <target:Type> <operation> [arg]", call};
  table["add"] = {"add <target> <Type> [<json fields>]", add};
}

}  // namespace curb::console
