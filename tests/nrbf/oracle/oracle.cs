// Compatibility oracle around the standard BinaryFormatter (built as Assembly-CSharp.exe, so
// its classes live in "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null").
//
//   mono Assembly-CSharp.exe write DIR        each case as DIR/NAME.bin plus its text dump
//   mono Assembly-CSharp.exe dump IN OUT...   read each IN with the formatter, dump it to OUT
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("0.0.0.0")]

public static class Oracle {
    sealed class Case {
        public readonly string Name;
        public readonly Func<object> Make;
        public readonly FormatterTypeStyle Style;
        public Case(string name, Func<object> make, FormatterTypeStyle style = FormatterTypeStyle.TypesAlways) {
            Name = name; Make = make; Style = style;
        }
    }

    static readonly SaveShape Small = new SaveShape {
        bikes = 2, colors = 3, wheels = 1, rims = 0, upgrades = 2, characters = 2, levels = 5, days = 3 };
    static readonly SaveShape Full = new SaveShape {
        bikes = 8, colors = 8, wheels = 6, rims = 6, upgrades = 3, characters = 6, levels = 134, days = 14 };

    static readonly Case[] Cases = {
        new Case("game_save_small", () => SaveFactory.Make(Small)),
        new Case("game_save_full", () => SaveFactory.Make(Full)),
        new Case("primitives", RichCases.Primitives),
        new Case("datetimes", RichCases.DateTimes),
        new Case("boxed", RichCases.Boxed),
        new Case("shared", RichCases.SharedReferences),
        new Case("cycle", RichCases.Cycle),
        new Case("null_runs", RichCases.NullRuns),
        new Case("arrays", RichCases.AllArrays),
        new Case("lists", RichCases.AllLists),
        new Case("unicode", RichCases.Unicode),
        new Case("value_types", RichCases.ValueTypes),
        new Case("two_libraries", RichCases.TwoLibraries),
        new Case("inheritance", RichCases.Inheritance),
        new Case("root_string", RichCases.RootString),
        new Case("root_array", RichCases.RootArray),
        new Case("tiny_enum", RichCases.TinyEnum),
        new Case("untyped", RichCases.Untyped, FormatterTypeStyle.TypesWhenNeeded),
    };

    static readonly Encoding Utf8 = new UTF8Encoding(false);

    public static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "write") return WriteAll(args[1]);
            if (args.Length >= 3 && args.Length % 2 == 1 && args[0] == "dump") {
                for (int i = 1; i < args.Length; i += 2) Dump(args[i], args[i + 1]);
                return 0;
            }
            Console.Error.WriteLine("usage: write DIR | dump IN OUT [IN OUT...]");
            return 1;
        } catch (Exception e) {
            Console.Error.WriteLine(e.ToString());
            return 2;
        }
    }

    static int WriteAll(string dir) {
        Directory.CreateDirectory(dir);
        foreach (Case c in Cases) {
            object graph = c.Make();
            var formatter = new BinaryFormatter { TypeFormat = c.Style };
            byte[] bytes;
            using (var stream = new MemoryStream()) {
                formatter.Serialize(stream, graph);
                bytes = stream.ToArray();
            }
            string text = Dumper.Dump(graph);
            // The formatter must read its own stream back to the same graph.
            string again = Dumper.Dump(Read(bytes));
            if (again != text) throw new Exception(c.Name + ": formatter round trip differs");
            File.WriteAllBytes(Path.Combine(dir, c.Name + ".bin"), bytes);
            File.WriteAllText(Path.Combine(dir, c.Name + ".txt"), text, Utf8);
        }
        return 0;
    }

    static void Dump(string input, string output) {
        File.WriteAllText(output, Dumper.Dump(Read(File.ReadAllBytes(input))), Utf8);
    }

    static object Read(byte[] bytes) {
        using (var stream = new MemoryStream(bytes)) return new BinaryFormatter().Deserialize(stream);
    }
}
