// Test classes and object graphs beyond the save record: every primitive, sharing, cycles,
// null runs, arrays of every kind, lists, Unicode, value types, two libraries, inheritance.
using System;
using System.Collections.Generic;
using Flipline.Extra;

[Serializable]
public class AllPrimitives {
    public bool flag;
    public byte u8;
    public char letter;
    public decimal money;
    public double real;
    public short i16;
    public int i32;
    public long i64;
    public sbyte i8;
    public float single;
    public TimeSpan span;
    public DateTime when;
    public ushort u16;
    public uint u32;
    public ulong u64;
}

[Serializable]
public class PrimitiveSet {
    public AllPrimitives typical;
    public AllPrimitives extremes;
}

[Serializable]
public class Moments {
    public DateTime unspecified;
    public DateTime utc;
    public DateTime local;
    public DateTime min;
    public DateTime max;
    public DateTime[] many;
}

[Serializable]
public class Boxes {
    public object number;
    public object text;
    public object real;
    public object choice;
    public object moment;
    public object money;
    public object letter;
    public object nothing;
    public object numbers;
    public object[] mixed;
}

[Serializable]
public class Shared {
    public LevelSaveData first;
    public string name;
    public LevelSaveData again;
    public string sameName;
    public int[] numbers;
    public int[] sameNumbers;
    public object asObject;
    public List<LevelSaveData> list;
}

[Serializable]
public class Link {
    public string name;
    public Link next;
    public Link self;
    public object back;
}

[Serializable]
public class Sparse {
    public object[] one;
    public object[] few;
    public object[] many;
    public string[] names;
    public LevelSaveData[] levels;
    public List<LevelSaveData> roomy;
}

[Serializable]
public class Arrays {
    public int[] ints;
    public byte[] bytes;
    public char[] chars;
    public double[] doubles;
    public bool[] flags;
    public string[] strings;
    public object[] objects;
    public DateTime[] dates;
    public decimal[] decimals;
    public TimeSpan[] spans;
    public long[] longs;
    public sbyte[] sbytes;
    public short[] shorts;
    public ushort[] ushorts;
    public uint[] uints;
    public ulong[] ulongs;
    public float[] floats;
    public int[,] grid;
    public int[][] jagged;
    public LevelSaveData[][] levelRows;
    public string[,] names;
    public int[] empty;
    public object offsetVector;
    public object offsetGrid;
}

[Serializable]
public class Lists {
    public List<int> ints;
    public List<string> names;
    public List<List<LevelSaveData>> nested;
    public List<ClampType> clamps;
    public List<object> objects;
    public List<LevelSaveData> empty;
    public List<LevelSaveData> alsoEmpty;
    public List<RimSaveData> full;
    public List<DateTime> dates;
    public List<int[]> arrays;
}

[Serializable]
public class Texts {
    public string empty;
    public string ascii;
    public string latin;
    public string cjk;
    public string emoji;
    public string combining;
    public string controls;
    public string quotes;
    public string medium;
    public string large;
    public char[] letters;
}

[Serializable]
public struct Point {
    public int x;
    public int y;
}

[Serializable]
public struct Segment {
    public Point from;
    public Point to;
    public string label;
    public Gadget tool;
}

[Serializable]
public class Shapes {
    public Point point;
    public Segment segment;
    public Point[] points;
    public object boxed;
    public Segment[] segments;
    public Offset offset;
}

[Serializable]
public class Garage {
    public Gadget gadget;
    public List<Gadget> gadgets;
    public LevelSaveData level;
    public Offset shift;
}

[Serializable]
public class BaseRecord {
    public int visible;
    private int hidden;
    protected string guarded;
    public void Seal(int h, string g) { hidden = h; guarded = g; }
    public int Hidden() { return hidden; }
}

[Serializable]
public class DerivedRecord : BaseRecord {
    public string own;
}

public enum Tiny : byte { A = 1, B = 200 }

[Serializable]
public class WithTiny {
    public Tiny tiny;
    public Tiny[] tinies;
    public object boxed;
}

// Written with FormatterTypeStyle.TypesWhenNeeded: member types are left out, so only fields
// whose values describe themselves (strings, objects, boxed primitives) are used.
[Serializable]
public class Loose {
    public object a;
    public string b;
    public object c;
    public Loose next;
}

public static class RichCases {
    public static object Primitives() {
        var typical = new AllPrimitives {
            flag = true, u8 = 200, letter = '\u00e9', money = 12345.6789m, real = Math.PI,
            i16 = -12345, i32 = -123456789, i64 = -1234567890123456789L, i8 = -100, single = 2.5f,
            span = TimeSpan.FromMinutes(90), when = new DateTime(2020, 2, 29, 12, 0, 0),
            u16 = 60000, u32 = 4000000000u, u64 = 18000000000000000000ul };
        var extremes = new AllPrimitives {
            flag = false, u8 = 255, letter = '\u20ac', money = decimal.MinValue, real = double.NaN,
            i16 = short.MinValue, i32 = int.MinValue, i64 = long.MaxValue, i8 = sbyte.MinValue,
            single = float.NegativeInfinity, span = TimeSpan.MinValue, when = DateTime.MaxValue,
            u16 = ushort.MaxValue, u32 = uint.MaxValue, u64 = ulong.MaxValue };
        return new PrimitiveSet { typical = typical, extremes = extremes };
    }

    public static object DateTimes() {
        const long ticks = 637134336000000000L;  // 2020-01-01
        return new Moments {
            unspecified = new DateTime(ticks, DateTimeKind.Unspecified),
            utc = new DateTime(ticks + 1, DateTimeKind.Utc),
            local = new DateTime(ticks + 2, DateTimeKind.Local),
            min = DateTime.MinValue,
            max = new DateTime(DateTime.MaxValue.Ticks, DateTimeKind.Utc),
            many = new[] { new DateTime(1, DateTimeKind.Local), new DateTime(2, DateTimeKind.Utc), new DateTime(3) } };
    }

    public static object Boxed() {
        return new Boxes {
            number = 42, text = "boxed text", real = -0.0, choice = ControlType.Tilt,
            moment = new DateTime(5, DateTimeKind.Utc), money = 0.5m, letter = 'x', nothing = null,
            numbers = new[] { 1, 2, 3 },
            mixed = new object[] { 1, "two", 3.0, null, ClampType.LOCK, (byte)4, 'y',
                                   new LevelSaveData { index = 8, star = 3 }, float.NaN, (short)-2,
                                   TimeSpan.FromTicks(77), 9L, (ushort)10, 11u, 12ul, (sbyte)-13, true } };
    }

    public static object SharedReferences() {
        var level = new LevelSaveData { index = 1, star = 2 };
        var other = new LevelSaveData { index = 3, star = 1 };
        string name = new string('n', 3);  // not interned: sharing comes from the assignment
        int[] numbers = { 4, 5, 6 };
        var list = new List<LevelSaveData> { level, other, level, other, other };
        return new Shared { first = level, name = name, again = level, sameName = name,
                            numbers = numbers, sameNumbers = numbers, asObject = other, list = list };
    }

    public static object Cycle() {
        var a = new Link { name = "a" };
        var b = new Link { name = "b" };
        a.next = b;
        b.next = a;
        a.self = a;
        b.self = b;
        b.back = a;
        a.back = new object[] { a, b, null };
        return a;
    }

    public static object NullRuns() {
        var few = new object[9];
        few[2] = "x";
        few[6] = 7;
        var many = new object[301];
        many[300] = "last";
        var names = new string[] { null, "a", null, null, "b", null };
        var levels = new LevelSaveData[520];
        levels[0] = new LevelSaveData { index = 0, star = 1 };
        levels[256] = new LevelSaveData { index = 256, star = 2 };
        var roomy = new List<LevelSaveData>(16);
        for (int i = 0; i < 5; i++) roomy.Add(new LevelSaveData { index = i, star = i % 4 });
        return new Sparse { one = new object[1], few = few, many = many, names = names, levels = levels, roomy = roomy };
    }

    public static object AllArrays() {
        // Offset vectors of reference types trip the formatter itself; value types work.
        var offsetVector = Array.CreateInstance(typeof(int), new[] { 3 }, new[] { 1 });
        offsetVector.SetValue(10, 1);
        offsetVector.SetValue(30, 3);
        var offsetGrid = Array.CreateInstance(typeof(int), new[] { 2, 2 }, new[] { 1, -1 });
        offsetGrid.SetValue(11, 1, -1);
        offsetGrid.SetValue(22, 2, 0);
        var row = new LevelSaveData { index = 5, star = 5 };
        return new Arrays {
            ints = new[] { 1, -2, int.MaxValue },
            bytes = new byte[] { 0, 127, 128, 255 },
            chars = "a\U0001F600\u00e9\u20ac".ToCharArray(),
            doubles = new[] { 0.1, -0.0, double.PositiveInfinity, double.Epsilon },
            flags = new[] { true, false, true },
            strings = new[] { "x", null, "z", "x" },
            objects = new object[] { "s", 1, null, new int[] { 7 } },
            dates = new[] { new DateTime(10, DateTimeKind.Utc), new DateTime(20) },
            decimals = new[] { 1.50m, -0.001m, 79228162514264337593543950335m },
            spans = new[] { TimeSpan.Zero, TimeSpan.MaxValue },
            longs = new[] { long.MinValue, 0L },
            sbytes = new sbyte[] { -1, 1 },
            shorts = new short[] { -300, 300 },
            ushorts = new ushort[] { 65535 },
            uints = new uint[] { 1u << 31 },
            ulongs = new ulong[] { 1ul << 63 },
            floats = new[] { 1.25f, float.NaN },
            grid = new int[,] { { 1, 2, 3 }, { 4, 5, 6 } },
            jagged = new int[][] { new[] { 1 }, null, new int[0], new[] { 2, 3 } },
            levelRows = new LevelSaveData[][] { new[] { row, null }, null, new[] { row } },
            names = new string[,] { { "a", null }, { null, "d" } },
            empty = new int[0],
            offsetVector = offsetVector,
            offsetGrid = offsetGrid };
    }

    public static object AllLists() {
        var level = new LevelSaveData { index = 2, star = 3 };
        var nested = new List<List<LevelSaveData>> {
            new List<LevelSaveData> { level }, new List<LevelSaveData>(), new List<LevelSaveData> { level, level } };
        var full = new List<RimSaveData>(4);
        for (int i = 0; i < 4; i++) full.Add(new RimSaveData { index = i, isOwner = i == 0, adsCount = i });
        var ints = new List<int> { 3, 1, 4, 1, 5 };
        ints.RemoveAt(0);  // moves _version on past the count
        return new Lists {
            ints = ints,
            names = new List<string> { "alpha", null, "gamma" },
            nested = nested,
            clamps = new List<ClampType> { ClampType.LOCK, ClampType.CLAMPED, ClampType.CANCLAMP },
            objects = new List<object> { 1, "two", level, null },
            empty = new List<LevelSaveData>(),
            alsoEmpty = new List<LevelSaveData>(),
            full = full,
            dates = new List<DateTime> { new DateTime(99, DateTimeKind.Utc) },
            arrays = new List<int[]> { new[] { 1, 2 }, null } };
    }

    public static object Unicode() {
        return new Texts {
            empty = "",
            ascii = "plain ascii",
            latin = "Zo\u00eb fa\u00e7ade \u00df",
            cjk = "\u6f22\u5b57\u304b\u306a\u4ea4\u3058\u308a\u6587",
            emoji = "\U0001F3CD\uFE0F\U0001F4A8",
            combining = "e\u0301",
            controls = "tab\tnew\nline\u0001end",
            quotes = "\"quoted\" \\ back",
            medium = new string('m', 200),
            large = new string('\u00e9', 9000),
            letters = new[] { 'A', '\u00e9', '\u6f22', '\uFFFF' } };
    }

    public static object ValueTypes() {
        var tool = new Gadget { label = "wrench", weight = 3 };
        var segment = new Segment { from = new Point { x = 1, y = 2 }, to = new Point { x = 3, y = 4 }, label = "s", tool = tool };
        return new Shapes {
            point = new Point { x = -1, y = -2 },
            segment = segment,
            points = new[] { new Point { x = 5, y = 6 }, new Point { x = 7, y = 8 } },
            boxed = new Point { x = 9, y = 10 },
            segments = new[] { segment, new Segment { label = "empty" } },
            offset = new Offset { dx = 11, dy = 12 } };
    }

    public static object TwoLibraries() {
        var gadget = new Gadget { label = "pump", weight = 1 };
        var garage = new Garage {
            gadget = gadget,
            gadgets = new List<Gadget> { gadget, new Gadget { label = "jack", weight = 9 } },
            level = new LevelSaveData { index = 4, star = 4 },
            shift = new Offset { dx = -3, dy = 3 } };
        return new Crate { content = garage, tag = "crate" };
    }

    public static object Inheritance() {
        var record = new DerivedRecord { own = "mine", visible = 7 };
        record.Seal(13, "guard");
        return new object[] { record, new BaseRecord { visible = 1 } };
    }

    public static object RootString() { return "just a string, \u00fcn\u00efc\u00f6de"; }

    public static object RootArray() { return new[] { 1, 2, 3 }; }

    public static object TinyEnum() {
        return new WithTiny { tiny = Tiny.B, tinies = new[] { Tiny.A, Tiny.B }, boxed = Tiny.A };
    }

    public static object Untyped() {
        var outer = new Loose { a = 5, b = "text", c = "other" };
        outer.next = new Loose { a = "x", b = "y", c = 7, next = outer };
        return outer;
    }
}
