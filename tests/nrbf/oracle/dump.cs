// Prints an object graph in the text form nrbf::to_text uses, so the formatter's view of a
// stream and ours can be compared line by line.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Text;

sealed class IdentityComparer : IEqualityComparer<object> {
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
}

public sealed class Dumper {
    readonly StringBuilder text = new StringBuilder();
    readonly Dictionary<object, int> labels = new Dictionary<object, int>(new IdentityComparer());

    public static string Dump(object root) {
        var d = new Dumper();
        d.Value(root, typeof(object), null, 0);
        return d.text.ToString();
    }

    void Value(object value, Type declared, string name, int indent) {
        text.Append(' ', indent);
        if (name != null) text.Append(name).Append(": ");
        if (value == null) {
            text.Append("null\n");
            return;
        }
        Type type = value.GetType();
        string primitive = PrimitiveText(value);
        if (primitive != null) {
            text.Append(primitive).Append('\n');
            return;
        }
        // Objects have identity; so do boxes, which the formatter gives ids of their own.
        if (!type.IsValueType || !declared.IsValueType) {
            int label;
            if (labels.TryGetValue(value, out label)) {
                text.Append('@').Append(label).Append('\n');
                return;
            }
            label = labels.Count + 1;
            labels[value] = label;
            text.Append('#').Append(label).Append(' ');
        }
        if (value is string) {
            text.Append(Quote((string)value)).Append('\n');
            return;
        }
        if (type.IsArray) {
            Array array = (Array)value;
            text.Append(Dimensions(array)).Append(" {\n");
            Type element = type.GetElementType();
            foreach (object item in array) Value(item, element, null, indent + 2);
        } else {
            text.Append(type.FullName);
            if (type.Assembly != typeof(object).Assembly) text.Append(" (").Append(type.Assembly.FullName).Append(')');
            text.Append(" {\n");
            Members(value, type, indent + 2);
        }
        text.Append(' ', indent).Append("}\n");
    }

    void Members(object value, Type type, int indent) {
        if (type.IsEnum) {
            Type underlying = Enum.GetUnderlyingType(type);
            Value(Convert.ChangeType(value, underlying), underlying, "value__", indent);
            return;
        }
        MemberInfo[] members = FormatterServices.GetSerializableMembers(type);
        object[] data = FormatterServices.GetObjectData(value, members);
        for (int i = 0; i < members.Length; i++) {
            Value(data[i], ((FieldInfo)members[i]).FieldType, members[i].Name, indent);
        }
    }

    static string Dimensions(Array array) {
        var parts = new List<string>();
        for (int i = 0; i < array.Rank; i++) {
            int bound = array.GetLowerBound(i);
            string length = array.GetLength(i).ToString(CultureInfo.InvariantCulture);
            parts.Add(bound != 0 ? bound.ToString(CultureInfo.InvariantCulture) + ":" + length : length);
        }
        return "[" + string.Join(",", parts) + "]";
    }

    static string PrimitiveText(object v) {
        Type type = v.GetType();
        if (type.IsEnum) return null;
        CultureInfo c = CultureInfo.InvariantCulture;
        if (v is TimeSpan) return "TimeSpan " + ((TimeSpan)v).Ticks.ToString(c);
        switch (Type.GetTypeCode(type)) {
            case TypeCode.Boolean: return "Boolean " + ((bool)v ? "true" : "false");
            case TypeCode.Byte: return "Byte " + ((byte)v).ToString(c);
            case TypeCode.Char: return "Char U+" + ((int)(char)v).ToString("X4");
            case TypeCode.Decimal: return "Decimal " + ((decimal)v).ToString(c);
            case TypeCode.Double: return "Double 0x" + BitConverter.DoubleToInt64Bits((double)v).ToString("X16");
            case TypeCode.Int16: return "Int16 " + ((short)v).ToString(c);
            case TypeCode.Int32: return "Int32 " + ((int)v).ToString(c);
            case TypeCode.Int64: return "Int64 " + ((long)v).ToString(c);
            case TypeCode.SByte: return "SByte " + ((sbyte)v).ToString(c);
            case TypeCode.Single:
                return "Single 0x" + BitConverter.ToInt32(BitConverter.GetBytes((float)v), 0).ToString("X8");
            case TypeCode.DateTime:
                DateTime t = (DateTime)v;
                return "DateTime " + t.Ticks.ToString(c) + " " + t.Kind;
            case TypeCode.UInt16: return "UInt16 " + ((ushort)v).ToString(c);
            case TypeCode.UInt32: return "UInt32 " + ((uint)v).ToString(c);
            case TypeCode.UInt64: return "UInt64 " + ((ulong)v).ToString(c);
            default: return null;
        }
    }

    static string Quote(string s) {
        var q = new StringBuilder("\"");
        foreach (char ch in s) {
            if (ch == '"' || ch == '\\') q.Append('\\').Append(ch);
            else if (ch < 0x20) q.Append("\\u").Append(((int)ch).ToString("X4"));
            else q.Append(ch);
        }
        return q.Append('"').ToString();
    }
}
