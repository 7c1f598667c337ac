-- The work-log module's own tables: the templates of a new log (rz_mb) and
-- each person's default template and reminder time (rz_sz). The module
-- creates them itself where its connection may; an administrator runs this
-- where it may not. The statements are the module's own, word for word.
CREATE TABLE IF NOT EXISTS `rz_mb` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `模板名称` VARCHAR(100) NOT NULL DEFAULT '',
    `范围` VARCHAR(10) NOT NULL DEFAULT '个人',
    `所有者` VARCHAR(50) NOT NULL DEFAULT '',
    `所属部门` VARCHAR(100) NOT NULL DEFAULT '',
    `标题格式` VARCHAR(200) NOT NULL DEFAULT '',
    `模板内容` LONGBLOB NULL,
    `修改时间` VARCHAR(30) NOT NULL DEFAULT '',
    PRIMARY KEY (`id`),
    KEY `rz_mb_owner` (`所有者`),
    KEY `rz_mb_department` (`所属部门`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE IF NOT EXISTS `rz_sz` (
    `员工编号` VARCHAR(50) NOT NULL,
    `默认模板` VARCHAR(100) NOT NULL DEFAULT '',
    `提醒时间` VARCHAR(10) NOT NULL DEFAULT '17:00',
    PRIMARY KEY (`员工编号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;
